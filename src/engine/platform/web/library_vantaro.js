// The browser side of the platform layer's fetch transport.
mergeInto(LibraryManager.library, {
  // SDL's Web Audio output calls autoResumeAudioContext and dynCall from its own
  // script; nothing of ours would otherwise pull it in.
  $vantaroFetches__deps: ['$autoResumeAudioContext', '$dynCall'],
  $vantaroFetches: {},

  vantaro_fetch_start__deps: ['$vantaroFetches', '$stringToNewUTF8', 'malloc', 'free'],
  vantaro_fetch_start: function (transport, id, method, url, headers, body, bodyLength, timeoutMs, maxBodyBytes) {
    method = UTF8ToString(method);
    url = UTF8ToString(url);
    var lines = UTF8ToString(headers).split('\n');
    var init = {
      method: method,
      headers: {},
      cache: 'no-store',
      redirect: 'manual',
      credentials: 'omit',
    };
    for (var i = 0; i + 1 < lines.length; i += 2)
      init.headers[lines[i]] = lines[i + 1];
    if (bodyLength >= 0)
      init.body = HEAPU8.slice(body, body + bodyLength);
    var controller = new AbortController();
    init.signal = controller.signal;
    var started = performance.now();
    var state = { controller: controller, timedOut: false, received: 0, ended: false };
    var key = transport + ':' + id;
    vantaroFetches[key] = state;
    state.timer = setTimeout(function () { state.timedOut = true; controller.abort(); }, timeoutMs);

    function finish(status, headerText, bytes, error) {
      if (state.ended) return;
      state.ended = true;
      clearTimeout(state.timer);
      delete vantaroFetches[key];
      if (state.cancelled) return;
      var h = stringToNewUTF8(headerText);
      var e = stringToNewUTF8(error);
      var b = 0;
      if (bytes && bytes.length) {
        b = _malloc(bytes.length);
        HEAPU8.set(bytes, b);
      }
      try {
        _vantaro_fetch_done(transport, id, status, h, b, bytes ? bytes.length : 0, e);
      } finally {
        _free(h); _free(e); if (b) _free(b);
      }
    }
    function failure(err) {
      if (state.timedOut) {
        var ms = Math.round(performance.now() - started);
        return 'Operation timed out after ' + ms + ' milliseconds with ' + state.received + ' bytes received';
      }
      if (state.tooLarge)
        return 'response body larger than ' + maxBodyBytes + ' bytes';
      // The browser does not say more (refused, no network, or blocked by CORS).
      return "Couldn't connect to server";
    }

    if (!/^https?:\/\/[^\/]/i.test(url)) {
      setTimeout(function () { finish(0, '', null, 'Unsupported protocol'); }, 0);
      return;
    }
    fetch(url, init).then(function (response) {
      if (response.type === 'opaqueredirect') {
        finish(0, '', null, 'redirect not followed');
        return;
      }
      var headerText = '';
      response.headers.forEach(function (value, name) { headerText += name + '\n' + value + '\n'; });
      if (!response.body) {
        finish(response.status, headerText, null, '');
        return;
      }
      var reader = response.body.getReader();
      var chunks = [];
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var all = new Uint8Array(state.received);
            var at = 0;
            for (var c = 0; c < chunks.length; ++c) { all.set(chunks[c], at); at += chunks[c].length; }
            finish(response.status, headerText, all, '');
            return;
          }
          state.received += part.value.length;
          if (state.received > maxBodyBytes) {
            state.tooLarge = true;
            controller.abort();
            finish(0, '', null, failure());
            return;
          }
          chunks.push(part.value);
          return pump();
        });
      }
      return pump();
    }).catch(function (err) {
      finish(0, '', null, failure(err));
    });
  },

  vantaro_fetch_cancel__deps: ['$vantaroFetches'],
  vantaro_fetch_cancel: function (transport) {
    for (var key in vantaroFetches) {
      if (key.split(':')[0] == transport) {
        vantaroFetches[key].cancelled = true;
        vantaroFetches[key].controller.abort();
      }
    }
  },
});
