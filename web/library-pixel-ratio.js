// The canvas's pixels per CSS pixel come from the page (index.html), which caps the device's
// ratio and lowers it while the frames come too slowly; SDL sizes the canvas by this.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    return Module.pixelRatio ? Module.pixelRatio() : ((typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0);
  },
});
