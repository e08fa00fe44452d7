// Linked into the page's program (xword11.js) by emscripten's --pre-js;
// called by web_host.js for the game's web host (web_host.cpp).
//
// The picture between whole multiples, drawn by the GPU: a canvas of its
// own over the game's canvas, with a WebGL2 context whose drawing is kept
// from frame to frame. The frame's colour indices are a texture (only the
// rectangles that changed are taken anew), and a fragment shader computes
// each picture pixel as the game's scaler does (platform/shared/
// picture_scaler.hpp), in integers: the frame pixels it covers weighted by
// the lengths of their columns and rows that lie in it, each channel the
// mean by those weights rounded to the nearest, halves up. Scaled up along
// both axes, a picture pixel covers at most two frame columns and two frame
// rows. Only the picture's changed rectangles are drawn (scissored).
//
// The host draws its first such picture with the scaler and the GPU alike
// and compares them; it shows the GPU's canvas only when they agree to the
// last bit. Where the page has no WebGL2, or its GPU names itself a
// software one, or the shader does not build, or the context is lost, the
// scaler draws instead. (A software GPU draws in a process of its own on
// the same CPU, and a browser without a GPU of its own composes the page in
// memory: it reads every picture of the GPU's back, which costs its main
// thread more than the scaler.)
//
// The context is low-latency, like the game's canvas: its frames reach the
// screen without waiting for the page's painting; and the browser places
// such a canvas on whole device pixels wherever the layout puts it, as it
// does not place an ordinary one.

var xwordGpu = (function () {
  'use strict';

  // One triangle over the whole canvas.
  var vertexSource = [
    '#version 300 es',
    'void main() {',
    '  gl_Position = vec4(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1), 0.0, 1.0);',
    '}',
  ].join('\n');

  // Along one axis, output position i of an area `output` long covers
  // [i * F, (i + 1) * F) in units where frame position s covers
  // [s * output, (s + 1) * output), F the frame's length: the frame
  // positions `first` and `first + 1` with weights adding up to F (the
  // second 0 where one covers it alone). The channel values go out as
  // (c + 1/4) / 255, which becomes c whether the conversion to 8 bits
  // rounds or truncates.
  var fragmentSource = [
    '#version 300 es',
    'precision highp float;',
    'precision highp int;',
    'precision highp usampler2D;',
    'uniform usampler2D frame;',
    'uniform uvec3 palette[16];',
    'uniform uvec2 frameSize;',
    'uniform ivec4 area;',
    'uniform int canvasHeight;',
    'out vec4 colour;',
    'uvec3 taps(uint i, uint frameLength, uint outputLength) {',
    '  uint begin = i * frameLength;',
    '  uint first = begin / outputLength;',
    '  uint weight = min((first + 1u) * outputLength, begin + frameLength) - begin;',
    '  return uvec3(first, min(first + 1u, frameLength - 1u), weight);',
    '}',
    'uvec3 at(uint x, uint y) {',
    '  return palette[texelFetch(frame, ivec2(x, y), 0).r & 15u];',
    '}',
    'void main() {',
    '  ivec2 pixel = ivec2(int(gl_FragCoord.x), canvasHeight - 1 - int(gl_FragCoord.y)) - area.xy;',
    '  if (any(lessThan(pixel, ivec2(0))) || any(greaterThanEqual(pixel, area.zw))) {',
    '    colour = vec4(0.0, 0.0, 0.0, 1.0);',
    '    return;',
    '  }',
    '  uvec3 across = taps(uint(pixel.x), frameSize.x, uint(area.z));',
    '  uvec3 down = taps(uint(pixel.y), frameSize.y, uint(area.w));',
    '  uint left = across.z, right = frameSize.x - across.z;',
    '  uint top = down.z, bottom = frameSize.y - down.z;',
    '  uvec3 sum = top * (left * at(across.x, down.x) + right * at(across.y, down.x)) +',
    '              bottom * (left * at(across.x, down.y) + right * at(across.y, down.y));',
    '  uint total = frameSize.x * frameSize.y;',
    '  colour = vec4((vec3((sum + total / 2u) / total) + 0.25) / 255.0, 1.0);',
    '}',
  ].join('\n');

  var canvas = null;
  var gl = null;
  var uniforms = null;
  var textureWidth = 0;
  var textureHeight = 0;
  var lost = false;
  var shownWidth = 0, shownHeight = 0;
  // Whether drawing is scissored.
  var scissoring = false;

  // A new frame size or picture size (the area follows from the picture's):
  // the canvas, the texture and the shader's sizes made anew.
  function lay(frameWidth, frameHeight, canvasWidth, canvasHeight, area, indices) {
    var width = padded(canvasWidth), height = padded(canvasHeight);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = (100 * width) / canvasWidth + '%';
      canvas.style.height = (100 * height) / canvasHeight + '%';
    }
    shownWidth = canvasWidth;
    shownHeight = canvasHeight;
    if (textureWidth !== frameWidth || textureHeight !== frameHeight) {
      gl.pixelStorei(gl.UNPACK_ROW_LENGTH, frameWidth);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.R8UI, frameWidth, frameHeight, 0, gl.RED_INTEGER, gl.UNSIGNED_BYTE,
        indices);
      textureWidth = frameWidth;
      textureHeight = frameHeight;
    }
    gl.viewport(0, 0, width, height);
    gl.uniform2ui(uniforms.frameSize, frameWidth, frameHeight);
    gl.uniform4i(uniforms.area, area[0], area[1], area[2], area[3]);
    gl.uniform1i(uniforms.canvasHeight, height);
  }

  function scissored(on) {
    if (on === scissoring)
      return;
    scissoring = on;
    if (on)
      gl.enable(gl.SCISSOR_TEST);
    else
      gl.disable(gl.SCISSOR_TEST);
  }

  // The renderers that name themselves as drawing on the CPU.
  var softwareRenderer = /SwiftShader|llvmpipe|softpipe|software|Basic Render/i;

  function software() {
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    return info !== null && softwareRenderer.test(String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)));
  }

  // The least length of at least `length` device pixels that is a whole
  // number of CSS pixels.
  function padded(length) {
    var ratio = window.devicePixelRatio || 1;
    for (var more = 0; more < 64; ++more) {
      var css = (length + more) / ratio;
      if (Math.abs(css - Math.round(css)) < 1e-6)
        return length + more;
    }
    return length;
  }

  function shader(type, source) {
    var made = gl.createShader(type);
    gl.shaderSource(made, source);
    gl.compileShader(made);
    return made;
  }

  // The program, its uniforms and the frame's texture; false where the
  // shader does not build.
  function build(palette) {
    var program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER, vertexSource));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER, fragmentSource));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS))
      return false;
    gl.useProgram(program);
    uniforms = {
      frameSize: gl.getUniformLocation(program, 'frameSize'),
      area: gl.getUniformLocation(program, 'area'),
      canvasHeight: gl.getUniformLocation(program, 'canvasHeight'),
    };
    var channels = new Uint32Array(48);
    for (var i = 0; i < 16; ++i) {
      channels[3 * i] = palette[i] & 0xff;
      channels[3 * i + 1] = (palette[i] >>> 8) & 0xff;
      channels[3 * i + 2] = (palette[i] >>> 16) & 0xff;
    }
    gl.uniform3uiv(gl.getUniformLocation(program, 'palette'), channels);
    gl.uniform1i(gl.getUniformLocation(program, 'frame'), 0);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.disable(gl.DITHER);
    return true;
  }

  return {
    // The GPU's canvas after `screen`, hidden, with its program for the 16
    // colours (RGBA pixels); false where the page cannot draw with it.
    // (Started once.)
    start: function (screen, palette) {
      canvas = document.createElement('canvas');
      canvas.id = 'screen-gpu';
      canvas.hidden = true;
      canvas.setAttribute('aria-hidden', 'true');
      screen.after(canvas);
      canvas.addEventListener('webglcontextlost', function (event) {
        lost = true;
        event.preventDefault();
      });
      try {
        gl = canvas.getContext('webgl2', {
          alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false,
          preserveDrawingBuffer: true, desynchronized: true,
        });
      } catch (error) {
        gl = null;
      }
      if (!gl || software() || !build(palette)) {
        lost = true;
        canvas.remove();
        return false;
      }
      return true;
    },

    // The frame's `uploads` (x, y, width, height each) into the texture,
    // then the picture's `draws` into the canvas, both all of it when
    // empty; false once the context is lost.
    draw: function (indices, frameWidth, frameHeight, canvasWidth, canvasHeight, area, uploads, draws) {
      if (lost || gl.isContextLost())
        return false;
      if (frameWidth !== textureWidth || frameHeight !== textureHeight || canvasWidth !== shownWidth ||
          canvasHeight !== shownHeight) {
        lay(frameWidth, frameHeight, canvasWidth, canvasHeight, area, indices);
        uploads = [];
        draws = [];
      }
      // Rows of the frame lie frameWidth apart (UNPACK_ROW_LENGTH).
      if (uploads.length === 0) {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, frameWidth, frameHeight, gl.RED_INTEGER, gl.UNSIGNED_BYTE,
          indices);
      } else {
        for (var i = 0; i < uploads.length; i += 4) {
          gl.texSubImage2D(gl.TEXTURE_2D, 0, uploads[i], uploads[i + 1], uploads[i + 2], uploads[i + 3],
            gl.RED_INTEGER, gl.UNSIGNED_BYTE, indices, uploads[i + 1] * frameWidth + uploads[i]);
        }
      }
      scissored(draws.length !== 0);
      if (draws.length === 0) {
        gl.drawArrays(gl.TRIANGLES, 0, 3);
      } else {
        for (var j = 0; j < draws.length; j += 4) {
          gl.scissor(draws[j], canvas.height - draws[j + 1] - draws[j + 3], draws[j + 2], draws[j + 3]);
          gl.drawArrays(gl.TRIANGLES, 0, 3);
        }
      }
      return true;
    },

    // The canvas's RGBA pixels into `rgba`, its bottom row first; false
    // once the context is lost.
    read: function (rgba) {
      if (lost || gl.isContextLost())
        return false;
      gl.readPixels(0, canvas.height - shownHeight, shownWidth, shownHeight, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
      return gl.getError() === gl.NO_ERROR;
    },

    // Shows the GPU's canvas over the game's, or hides it.
    show: function (shown) {
      if (!canvas)
        return;
      canvas.hidden = !shown;
      canvas.parentElement.classList.toggle('gpu', shown);
    },
  };
})();
