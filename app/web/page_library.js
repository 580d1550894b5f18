// JavaScript the page's game needs from emscripten's own library and that nothing in C names:
// SDL's browser sound resumes its audio on the player's first touch, click or key through
// autoResumeAudioContext, and calls back into the mixer through dynCall.
mergeInto(LibraryManager.library, {
  outpost_page_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  outpost_page_helpers: function () {},
});
