// The page around the program, run before it starts (em++ --pre-js): the
// canvas fitted to the browser's window, the score file's folder kept in the
// browser's storage, the message line.
function blokfallMessage(text) {
    var line = document.getElementById('message');
    if (line)
        line.textContent = text;
}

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
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    FS.mkdir('/blokfall');
    FS.mount(IDBFS, {}, '/blokfall');
    FS.chdir('/blokfall');
    addRunDependency('blokfall-saved-files');
    FS.syncfs(true, function(error) {
        if (error)
            blokfallMessage('The saved scores could not be read: this time they will not be kept.');
        removeRunDependency('blokfall-saved-files');
    });
});
Module.onRuntimeInitialized = function() {
    blokfallMessage('');
};
// The program's end unwinds its stack by throwing, from a timer once it has
// slept: that is no error of the page's.
window.addEventListener('error', function(event) {
    if (event.error instanceof ExitStatus)
        event.preventDefault();
});
Module.onAbort = function() {
    blokfallMessage('The game could not go on. Reload the page to try again.');
};
Module.onExit = function() {
    blokfallMessage('The game has ended. Reload the page to play again.');
};
