// The page around the program, run before it starts (em++ --pre-js): the
// canvas fitted to the browser's window, the score file's folder kept in the
// browser's storage, the page's own lines under the canvas (the game's message
// box has a line of its own, library_browser.js), and the offer to play again.
function blokfallLine(id, text) {
    var line = document.getElementById(id);
    if (line)
        line.textContent = text;
    return line;
}

// The program has ended: a reload starts it afresh, with the scores it saved.
function blokfallEnded(text) {
    var line = blokfallLine('status', text + ' ');
    if (!line)
        return;
    var again = document.createElement('button');
    again.id = 'again';
    again.textContent = 'Play again';
    again.addEventListener('click', function() {
        location.reload();
    });
    line.appendChild(again);
    again.focus();
}

var BLOKFALL_NO_STORAGE = 'This browser keeps nothing for the page: the high scores will not be kept.';

// As large as the window allows with the canvas's shape kept, in whole device
// pixels, so that the edges fall on screen pixels and nothing is smoothed.
Module.fitScreen = function() {
    var canvas = document.getElementById('screen');
    if (!canvas)
        return;
    var ratio = window.devicePixelRatio || 1;
    var room_w = Math.floor(window.innerWidth * ratio);
    var room_h = Math.floor(window.innerHeight * ratio);
    // A whole number of the shape's smallest steps (4 x 3 for 640 x 480), so
    // that it is exactly the canvas's shape.
    var a = canvas.width, b = canvas.height;
    while (b) {
        var r = a % b;
        a = b;
        b = r;
    }
    var step_w = canvas.width / a, step_h = canvas.height / a;
    var steps = Math.max(1, Math.min(Math.floor(room_w / step_w), Math.floor(room_h / step_h)));
    var w = steps * step_w;
    var h = steps * step_h;
    canvas.style.width = (w / ratio) + 'px';
    canvas.style.height = (h / ratio) + 'px';
    canvas.style.left = (Math.floor((room_w - w) / 2) / ratio) + 'px';
    canvas.style.top = (Math.floor((room_h - h) / 2) / ratio) + 'px';
};
window.addEventListener('resize', Module.fitScreen);
// A zoom changes the device pixel ratio without always resizing the window.
(function watchRatio() {
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function() {
        Module.fitScreen();
        watchRatio();
    }, {once: true});
})();

// The program's working folder lives in IndexedDB: the score table is there
// again when the page is opened next time. The program starts once it is in.
// Where the browser refuses that storage (some private modes), the game plays
// all the same, and the page says that its scores go with it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    FS.mkdir('/blokfall');
    FS.mount(IDBFS, {}, '/blokfall');
    FS.chdir('/blokfall');
    addRunDependency('blokfall-saved-files');
    FS.syncfs(true, function(error) {
        if (error)
            blokfallLine('storage', BLOKFALL_NO_STORAGE);
        removeRunDependency('blokfall-saved-files');
    });
});
// The address's ?seed=N is BLOKFALL_SEED=N: the same pieces every time, for
// replays and tests. The game starts in its window: the browser gives the full
// screen only on a key of the player's, Alt+Enter.
Module.preRun.push(function() {
    // Only a program that reads its environment has one.
    if (typeof ENV === 'undefined')
        return;
    var seed = new URLSearchParams(location.search).get('seed');
    if (seed !== null)
        ENV.BLOKFALL_SEED = seed;
    ENV.BLOKFALL_WINDOWED = '1';
});
Module.onRuntimeInitialized = function() {
    blokfallLine('status', '');
};
// In the full screen the browser keeps the first Escape to leave it: said on
// the way in, since the game's own Escape ends it.
document.addEventListener('fullscreenchange', function() {
    blokfallLine('full-screen', document.fullscreenElement ?
        'Full screen: the browser takes the first Escape to leave it, or press Alt+Enter.' : '');
});
// The program's end unwinds its stack by throwing, from a timer once it has
// slept: that is no error of the page's.
window.addEventListener('error', function(event) {
    if (event.error instanceof ExitStatus)
        event.preventDefault();
});
Module.onAbort = function() {
    blokfallEnded('The game could not go on.');
};
Module.onExit = function() {
    blokfallEnded('The game has ended.');
};
