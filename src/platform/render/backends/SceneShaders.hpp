// SceneShaders: the GLSL of the 3-D pass: lit instanced meshes, painted ones, the sky, blob
// shadows and pools of light.
#pragma once

namespace rd::shaders {

// Fog and light, shared by the mesh and shadow shaders.
#define RD_SCENE_FOG                                                                              \
    "uniform vec3 uCameraPos;\n"                                                                  \
    "uniform vec3 uFogColor;\n"                                                                   \
    "uniform vec4 uFog; // start, end, density, mode (0 off, 1 linear, 2 exp)\n"                  \
    "float FogFactor(vec3 worldPos) {\n"                                                          \
    "    float d = distance(worldPos, uCameraPos);\n"                                             \
    "    if (uFog.w < 0.5) return 1.0;\n"                                                         \
    "    if (uFog.w < 1.5) return clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n" \
    "    return clamp(exp(-uFog.z * d), 0.0, 1.0);\n"                                             \
    "}\n"

// Per instance: the three rows of the model matrix, the colour and the emissive switch. The
// light and the fog are worked out per vertex: the parts are boxes and other flat-faced shapes,
// so a face's light is the same at every pixel, and per-pixel maths is what llvmpipe pays for.
// The fog is mixed in here too, leaving the pixels one colour to interpolate; solid parts
// (RD_SOLID) leave out its alpha, one value less for every pixel to interpolate.
#define RD_MESH_COLOUR                 \
    "#ifdef RD_SOLID\n"                \
    "#define MeshColour vec3\n"        \
    "#define Opaque(c) vec4(c, 1.0)\n" \
    "#else\n"                          \
    "#define MeshColour vec4\n"        \
    "#define Opaque(c) c\n"            \
    "#endif\n"
inline constexpr const char* kMeshVertex = RD_SCENE_FOG RD_MESH_COLOUR R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColor;
layout(location = 6) in float aEmissive;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#ifndef RD_TEXTURED
out MeshColour vColor;
#endif
#ifdef RD_TEXTURED
// Layer (from 1), world units per repeat across and up (0: once over the face), sides only.
layout(location = 7) in vec4 aSurface;
// Packed two to a slot, as the rasteriser interpolates whole slots: the lit colour already
// scaled by the fog's complement, and u; the fog's share of the pixel, and v.
out vec4 vLitU;
out vec4 vHazeV;
flat out float vLayer;
vec2 vUv;
// The face's own two axes, picked by the normal's largest part: the unit mesh's coordinates
// there, and the part's size along them, so a repeat is the same size on every part.
void SurfaceCoordinates(vec3 scale) {
    vec3 a = abs(aNormal);
    vec2 face;
    vec2 size;
    bool top = false;
    if (a.x >= a.y && a.x >= a.z) {
        face = vec2(aNormal.x > 0.0 ? -aPosition.z : aPosition.z, aPosition.y);
        size = scale.zy;
    } else if (a.y >= a.z) {
        face = aPosition.xz;
        size = scale.xz;
        top = true;
    } else {
        face = vec2(aNormal.z > 0.0 ? -aPosition.x : aPosition.x, aPosition.y);
        size = scale.xy;
    }
    vec2 uv = aSurface.y > 0.0 ? face * size / aSurface.yz : face + 0.5;
    uv.y = 1.0 - uv.y;  // the layers' rows run from the top
    // A roof takes the plain corner of its walls' layer.
    vUv = top && aSurface.w > 0.5 ? vec2(0.02) : uv;
    vLayer = aSurface.x - 1.0;
}
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    mat3 m = mat3(aRow0.x, aRow1.x, aRow2.x, aRow0.y, aRow1.y, aRow2.y, aRow0.z, aRow1.z, aRow2.z);
    // The inverse transpose of rotation × scale: divide by each axis's squared scale.
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(scale2, vec3(1e-8))));
    vec3 base = aColor.rgb;
    float fog = FogFactor(world);
    vec3 colour;
    if (aEmissive > 0.5) {
        colour = base;
        fog = mix(fog, 1.0, 0.6);  // lamps shine through the haze
    } else {
        vec3 toLight = -uSunDirection;
        float diffuse = max(dot(n, toLight), 0.0);
        // Sky light from above, bounce light from below.
        vec3 ambient = uAmbient * (0.78 + 0.22 * n.y);
        // Faces darken towards the bottom of each part: contact shading for free.
        float occlusion = mix(0.8, 1.0, clamp(aPosition.y + 0.5, 0.0, 1.0));
        vec3 toEye = normalize(uCameraPos - world);
        // The highlight's power of 40 by squaring: pow is a logarithm and an exponential.
        float h8 = max(dot(n, normalize(toLight + toEye)), 0.0);
        h8 *= h8;
        h8 *= h8;
        h8 *= h8;
        float h32 = h8 * h8;
        h32 *= h32;
        float gloss = h32 * h8 * 0.22;
        colour = base * (ambient + uSunColor * diffuse) * occlusion + uSunColor * gloss;
    }
#ifdef RD_TEXTURED
    // The layer multiplies the lit colour before the fog: the pixel adds the fog's share.
    SurfaceCoordinates(sqrt(scale2));
    vLitU = vec4(colour * fog, vUv.x);
    vHazeV = vec4(uFogColor * (1.0 - fog), vUv.y);
#elif defined(RD_SOLID)
    vColor = mix(uFogColor, colour, fog);
#else
    vColor = vec4(mix(uFogColor, colour, fog), aColor.a);
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kMeshFragment = RD_MESH_COLOUR R"(
#ifndef RD_TEXTURED
in MeshColour vColor;
#endif
out vec4 fragColor;
#ifdef RD_TEXTURED
#ifdef GL_ES
precision mediump sampler2DArray;
#endif
uniform sampler2DArray uSurfaces;
uniform vec3 uGlow;
in vec4 vLitU;
in vec4 vHazeV;
flat in float vLayer;
#endif
void main() {
#ifdef RD_TEXTURED
    // The nearest texel: filtering and picking mip levels from neighbouring pixels is what the
    // software rasteriser pays most for; far parts wear a blurred copy of their layer instead.
    vec4 t = texture(uSurfaces, vec3(vLitU.w, vHazeV.w, vLayer));
    fragColor = vec4(vLitU.rgb * t.rgb + uGlow * t.a + vHazeV.rgb, 1.0);
#else
    fragColor = Opaque(vColor);
#endif
}
)";

// A triangle that covers the viewport at the far plane; the direction of each pixel picks the
// sky's colour. On the far plane the inverse matrix's w is the same at every corner, so the
// unnormalised direction is linear across the screen: the vertices work it out once and the
// pixels only normalise it.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;  // of the camera's rotation only
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = far.xyz / far.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
in vec3 vDirection;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    // Eased out of the horizon so there is no visible seam where the sky starts.
    float up = clamp(dir.y / 0.55, 0.0, 1.0);
    vec3 colour = mix(uHorizon, uTop, up * (2.0 - up));
    // The sun's glow and disc: powers of 12 and 300 by squaring, since pow is a logarithm and
    // an exponential for every pixel; the disc's part is below half a colour step wherever
    // sun < 0.979, and most of the sky skips it.
    float sun = max(dot(dir, -uSunDirection), 0.0);
    float s4 = sun * sun;
    s4 *= s4;
    float s12 = s4 * s4 * s4;
    float glow = s12 * 0.12;
    if (sun > 0.979) {
        float s32 = s4 * s4;
        s32 *= s32;
        s32 *= s32;
        float s256 = s32 * s32;
        s256 *= s256;
        s256 *= s256;
        glow += s256 * s32 * s12 * 0.9;
    }
    fragColor = vec4(colour + uSunColor * glow, 1.0);
}
)";

// Per instance: centre, size and heading on the ground, the opacity and the light's colour (a
// pool of light is drawn with the same shape, added instead of blended). A shadow is a few
// metres across, so its fog is worked out at the corners like the parts' fog.
inline constexpr const char* kShadowVertex = RD_SCENE_FOG R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreOpacity;
layout(location = 2) in vec4 aSizeHeading;
layout(location = 3) in vec3 aLight;  // black for a shadow
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vOpacity;
flat out vec3 vLight;
void main() {
    vec3 forward = vec3(aSizeHeading.z, 0.0, aSizeHeading.w);
    vec3 right = vec3(aSizeHeading.w, 0.0, -aSizeHeading.z);
    vec2 half_ = aSizeHeading.xy * 0.5 * 1.3;  // room for the soft edge
    vec3 world = aCentreOpacity.xyz + vec3(0.0, 0.03, 0.0) + right * aCorner.x * half_.x +
                 forward * aCorner.y * half_.y;
    vLocal = aCorner * 1.3;
    vOpacity = aCentreOpacity.w * FogFactor(world);
    vLight = aLight;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
in vec2 vLocal;
in float vOpacity;
flat in vec3 vLight;
out vec4 fragColor;
void main() {
#ifdef RD_LIGHT
    // A pool of light: brightest in the middle, gone at the edge of its square.
    float fade = max(1.0 - dot(vLocal, vLocal) * 0.59, 0.0);
    fragColor = vec4(vLight, vOpacity * fade * fade);
#else
    // A rounded rectangle fading out over its last third.
    vec2 q = max(abs(vLocal) - vec2(0.55), 0.0);
    float d = length(q) / 0.75;
    float alpha = vOpacity * (1.0 - smoothstep(0.2, 1.0, d));
    fragColor = vec4(vLight, alpha);
#endif
}
)";

#undef RD_SCENE_FOG
#undef RD_MESH_COLOUR

}  // namespace rd::shaders
