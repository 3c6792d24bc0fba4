// The pending start-up message and the message of each start-up step that can
// fail. Every loader sets ErrStr, and Cleanup shows it, so it sits below every
// subsystem: scores/ and render/ leave their message without knowing app/.
#ifndef BLOKFALL_ERRORS_MESSAGES_H
#define BLOKFALL_ERRORS_MESSAGES_H

// Null, or the Err_ constant of the step that failed; set at most once, by
// that step, and shown and set back to null by Cleanup.
extern const char *ErrStr;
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

#endif
