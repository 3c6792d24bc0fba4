// The pending message of the run and the message of each step that can fail:
// the start-up's steps, and the save as the game ends. Every loader and the
// save set ErrStr, and Cleanup shows it, so it sits below every subsystem:
// scores/ and render/ leave their message without knowing app/.
#ifndef BLOKFALL_ERRORS_MESSAGES_H
#define BLOKFALL_ERRORS_MESSAGES_H

// Every variable of errors/, once: type, name, dimensions, value at program
// start. The declarations below, the definitions, reset_errors_state and the
// reset test are all made from this list.
#define ERRORS_STATE(X)                                                       \
    /* Null, or the Err_ constant of the step that failed; written only by */ \
    /* set_error_message.                                                  */ \
    X(const char *, ErrStr, , NULL)

#define DECLARE_ERRORS_VARIABLE(type, name, dims, start) extern type name dims;
ERRORS_STATE(DECLARE_ERRORS_VARIABLE)
#undef DECLARE_ERRORS_VARIABLE

// The one writer of ErrStr. A failing start-up step or save points it at its
// Err_ constant, once, and returns 0; Cleanup, having shown it, and a set-up after
// start-up, which reports nothing, point it back at null.
void set_error_message(const char *message);
// ErrStr back to null, its value at program start, so that the tests can run
// the game again in the same process.
void reset_errors_state();

// In the order their steps run; a run shows at most one of them.
extern const char *const Err_Reg_Class;
extern const char *const Err_Create_Win;
extern const char *const Err_DirectDrawCreate;
extern const char *const Err_Coop;
extern const char *const Err_DispMode;
extern const char *const Err_CreateSurf;
extern const char *const Err_GetBack;
extern const char *const Err_Clipper;
extern const char *const Err_Hiscore_File;
extern const char *const Err_LoadImage;
// Not a start-up step: a save that failed as the game ends, shown by Cleanup.
extern const char *const Err_Save_Hiscores;

#endif
