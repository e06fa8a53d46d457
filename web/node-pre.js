// The headless driver under node: the game reads its environment (YOIMACHI_FONT, SDL_*) as on the desktop.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (var k in process.env) ENV[k] = process.env[k];
});
