// Loads the navigation library's WebAssembly build, copied beside the game's script, before
// the game's main runs (main builds a scene's mesh at once). The library's instance is kept
// as Module.outpostNavLib for nav_bridge.js.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  addRunDependency('outpost-nav');
  var inNode = typeof process === 'object' && typeof require === 'function';
  var script = locateFile('recast-navigation.wasm.js');
  // its own .wasm is found as the game's files are (the page asks for a build's version)
  var options = {'locateFile': function(path) { return locateFile(path); }};
  if (inNode) {
    // The library fetches its .wasm, which node cannot do from files: it is handed over.
    options['wasmBinary'] = require('fs').readFileSync(locateFile('recast-navigation.wasm.wasm'));
    script = require('url').pathToFileURL(script).href;
  }
  // The library is an ES module; a classic script reaches it by a dynamic import, kept out
  // of sight of the tools that minify this file.
  var load = new Function('url', 'return import(url)');
  load(script).then(function(m) {
    return m['default'](options);
  }).then(function(lib) {
    Module['outpostNavLib'] = lib;
    removeRunDependency('outpost-nav');
  }, function(e) {
    abort('the navigation library did not load: ' + e);
  });
});
