// The later packages of the game's data (tools/web_bundle.mjs writes them as NAME.pack beside
// outpost.js): Module.outpostUnpack writes one into the game's files. The page fetches them
// while the game runs; in node (the suite's headless runs of the bundle), where there is no
// page, they are read from beside this script before main.
Module['outpostUnpack'] = function(bytes) {
  if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'OPK1') {
    throw new Error('not a package');
  }
  var length = new DataView(bytes.buffer, bytes.byteOffset, 8).getUint32(4, true);
  var index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + length)));
  var at = 8 + length;
  index['files'].forEach(function(f) {
    if (at + f['size'] > bytes.length || f['path'].indexOf('..') >= 0) throw new Error('a damaged package');
    var path = '/data/' + f['path'];
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes.subarray(at, at + f['size']));
    at += f['size'];
  });
  return index['files'].length;
};

if (typeof process === 'object' && typeof require === 'function' && typeof window === 'undefined') {
  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function() {
    var fs = require('fs');
    fs.readdirSync(__dirname).filter(function(f) { return /\.pack$/.test(f); }).forEach(function(f) {
      Module['outpostUnpack'](new Uint8Array(fs.readFileSync(__dirname + '/' + f)));
    });
  });
}
