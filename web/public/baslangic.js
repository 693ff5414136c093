// Home-screen applications draw under the status bar: reserve its band before first paint.
(function () {
  var root = document.documentElement;
  var standalone = window.navigator.standalone === true;
  function bant() {
    var h = window.screen.height;
    var v = (h === 812 || h === 844 || h === 896 || h === 926) ? 47 : h >= 800 ? 59 : 20;
    return Math.abs(window.innerHeight - h) <= 2 ? v : 0;
  }
  function olc() {
    if (standalone) {
      root.setAttribute('data-standalone', '1');
      root.style.setProperty('--sat', bant() + 'px');
    } else {
      var inset = 'env(safe-area-inset-top, 0px)';
      var rounded = 'round(' + inset + ', 1px)';
      root.style.setProperty('--sat', window.CSS && CSS.supports('top', rounded) ? rounded : inset);
    }
  }
  function tazele() {
    root.style.opacity = '0.999';
    requestAnimationFrame(function () { root.style.opacity = ''; });
  }
  olc();
  window.addEventListener('resize', olc);
  window.addEventListener('orientationchange', olc);
  window.addEventListener('pageshow', function () { olc(); tazele(); });
  window.addEventListener('load', tazele);
})();
