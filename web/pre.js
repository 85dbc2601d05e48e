// Runs inside the game's JavaScript before main(): the settings live in the browser's storage
// (IndexedDB), mounted at /persistent and read in before the game starts; the game writes them
// back (FS.syncfs(false, ...)) after each change.
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('cookling-settings');
  FS.syncfs(true, function (err) {
    if (err) console.warn('cookling: the stored settings could not be read (' + err + '); starting without them');
    removeRunDependency('cookling-settings');
  });
}]);
