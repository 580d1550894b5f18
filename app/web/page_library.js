// JavaScript the page's game needs from emscripten's own library and that nothing in C names:
// SDL's browser sound resumes its audio on the player's first touch, click or key through
// autoResumeAudioContext, and calls back into the mixer through dynCall.
mergeInto(LibraryManager.library, {
  outpost_page_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  outpost_page_helpers: function () {},

  // After a lost WebGL context comes back, the objects the game made in it are gone: the
  // names emscripten kept for them are forgotten, so that letting go of one deletes nothing
  // in the new context (which would be an error there), and the extensions it had enabled
  // are asked for again.
  outpost_forget_gl_objects__deps: ['$GL'],
  outpost_forget_gl_objects: function () {
    [GL.buffers, GL.programs, GL.framebuffers, GL.renderbuffers, GL.textures, GL.shaders,
      GL.vaos, GL.queries, GL.samplers, GL.transformFeedbacks, GL.syncs].forEach(function (t) {
      if (t) for (var i = 0; i < t.length; ++i) t[i] = null;
    });
    var ctx = GL.currentContext;
    if (ctx && GL.initExtensions) {
      ctx.initExtensionsDone = false;
      GL.initExtensions(ctx);
    }
  },
});
