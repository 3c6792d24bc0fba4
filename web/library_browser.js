// The page's side of the browser backend (platform/browser/): the canvas, the
// wait that a key cuts short, the message line and the score file's way into
// the browser's lasting storage. Linked in by em++ --js-library.
mergeInto(LibraryManager.library, {
    $blokfall: {
        canvas: null,
        context: null,
        image: null,
        // The sleeping wait's wake-up and its timer, while one sleeps.
        wake: null,
        timer: 0,
        watching_full_screen: false,
    },

    blokfall_open_canvas__deps: ['$blokfall'],
    blokfall_open_canvas: function(width, height) {
        var canvas = document.getElementById('screen');
        if (!canvas)
            return 0;
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        blokfall.canvas = canvas;
        blokfall.context = canvas.getContext('2d', {alpha: false});
        blokfall.image = null;
        if (Module.fitScreen)
            Module.fitScreen();
        return blokfall.context ? 1 : 0;
    },

    blokfall_show_canvas__deps: ['$blokfall'],
    blokfall_show_canvas: function(visible) {
        if (blokfall.canvas)
            blokfall.canvas.style.visibility = visible ? 'visible' : 'hidden';
    },

    blokfall_set_title: function(caption) {
        document.title = UTF8ToString(caption);
    },

    // The RGBA copy of the page, width x height, on the heap at rgba: the part
    // x, y, w, h of it onto the canvas. The view is made again when the heap
    // has grown, since a grown heap is a new buffer.
    blokfall_put_pixels__deps: ['$blokfall'],
    blokfall_put_pixels: function(rgba, width, height, x, y, w, h) {
        if (!blokfall.context)
            return;
        var image = blokfall.image;
        if (!image || image.data.buffer !== HEAPU8.buffer || image.ptr !== rgba ||
            image.width !== width || image.height !== height) {
            var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
            image = new ImageData(bytes, width, height);
            image.ptr = rgba;
            blokfall.image = image;
        }
        blokfall.context.putImageData(image, 0, 0, x, y, w, h);
    },

    // Sleeps until ms have passed or blokfall_wake is called, whichever is first.
    blokfall_sleep__deps: ['$blokfall'],
    blokfall_sleep: function(ms) {
        Asyncify.handleSleep(function(wakeUp) {
            blokfall.wake = function() {
                clearTimeout(blokfall.timer);
                blokfall.wake = null;
                wakeUp();
            };
            blokfall.timer = setTimeout(blokfall.wake, ms);
        });
    },

    // Called from an event's callback, inside the program: the wait ends once
    // that call has returned, never during it.
    blokfall_wake__deps: ['$blokfall'],
    blokfall_wake: function() {
        if (blokfall.wake) {
            clearTimeout(blokfall.timer);
            blokfall.timer = setTimeout(blokfall.wake, 0);
        }
    },

    blokfall_show_message: function(caption, text) {
        var line = document.getElementById('message');
        if (line)
            line.textContent = UTF8ToString(caption) + ': ' + UTF8ToString(text);
    },

    // The whole page goes full screen, so that its lines stay in view; the
    // canvas is fitted again on the resize that follows. The browser leaving
    // it on its own tells the program, while it runs.
    blokfall_full_screen__deps: ['$blokfall', 'blokfall_full_screen_ended'],
    blokfall_full_screen: function(on) {
        var page = document.documentElement;
        var ended = function() {
            if (!runtimeExited && !ABORT)
                _blokfall_full_screen_ended();
        };
        if (!blokfall.watching_full_screen) {
            blokfall.watching_full_screen = true;
            document.addEventListener('fullscreenchange', function() {
                if (!document.fullscreenElement)
                    ended();
            });
        }
        if (on && !document.fullscreenElement) {
            var request = page.requestFullscreen ? page.requestFullscreen() : null;
            if (request)
                request.catch(ended);
            else
                setTimeout(ended, 0);
        } else if (!on && document.fullscreenElement) {
            document.exitFullscreen().catch(function() {});
        }
    },

    // The page's file system into the browser's storage (IndexedDB); 1 once it
    // is there, 0 when the browser refused.
    blokfall_sync_files__deps: ['$FS'],
    blokfall_sync_files: function() {
        return Asyncify.handleSleep(function(wakeUp) {
            FS.syncfs(false, function(error) {
                if (error)
                    blokfallLine('storage', BLOKFALL_NO_STORAGE);
                wakeUp(error ? 0 : 1);
            });
        });
    },
});
