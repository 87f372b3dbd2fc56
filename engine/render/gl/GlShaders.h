/*
 * Each constant holds the body of one stage, and the stages pair up by name prefix: the outputs of
 * a vertex stage must match the inputs of its fragment stage in name and type. Attribute locations
 * are fixed in the text, so the C++ code that sets up vertex arrays has to use the same numbers,
 * and uniforms are looked up by their spelling. The particle and overlay stages write
 * premultiplied colour, while the lit stage writes straight alpha, so they need different blend
 * functions.
 */
#pragma once

#include <string_view>

// The renderer's shaders, in the part of GLSL that desktop 3.30 and ES 3.00 share; GlProgram adds the
// version line. Colours arrive as authored (sRGB); lighting is done on linear values and encoded back at
// the end, so an unlit surface under white ambient light shows exactly its authored colour.
namespace Engine::GlShaders {

// Depth only, from the light.
inline constexpr std::string_view ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Nothing to output: the depth test stores the fragment's depth without any help from the shader.
inline constexpr std::string_view ShadowFragment = R"(
void main() {
}
)";

// The normal is normalised before the offset is applied, so uNormalOffset is a distance in world
// units whatever the model's scale. Only the shadow lookup is moved; gl_Position uses the true
// surface point. vShadowCoord stays in clip space, and the fragment stage divides by w.
inline constexpr std::string_view LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadowCoord;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vColor = aColor;
    // Looking the shadow up a little off the surface keeps a lit face from shadowing itself (acne).
    vShadowCoord = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view LitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadowCoord;
uniform vec4 uTint;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
layout(location = 0) out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }

// 3 x 3 taps of the hardware's 2 x 2 comparison filter: a soft edge about four texels wide.
float Lit() {
    vec3 p = vShadowCoord.xyz / vShadowCoord.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
        }
    }
    return sum / 9.0;
}

void main() {
    vec3 albedo = ToLinear(vColor.rgb * uTint.rgb);
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    float diffuse = max(dot(n, uToLight), 0.0);
    float lit = diffuse > 0.0 && uShadowStrength > 0.0 ? mix(1.0, Lit(), uShadowStrength) : 1.0;
    // Sky above, a darker ground below: sides turned from the light still show their shape.
    vec3 fill = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5);
    // A little light along the silhouette separates an object from what lies behind it.
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.3;
    vec3 h = normalize(uToLight + v);
    float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), 40.0) * 0.15 * lit : 0.0;
    vec3 color = albedo * (fill + uLightColor * diffuse * lit) + (uAmbient + uLightColor * 0.25) * rim * albedo
               + uLightColor * specular;
    fragColor = vec4(ToDisplay(color), vColor.a * uTint.a);
}
)";

// Particles: one instance per particle, a camera-facing square made from the vertex number.
inline constexpr std::string_view ParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlow;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vGlow;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? 1.0 : -1.0);
    vec4 view = uView * vec4(aPosition, 1.0);
    view.xy += corner * aSize * 0.5;
    vCorner = corner;
    vColor = aColor;
    vGlow = aGlow;
    gl_Position = uProjection * view;
}
)";

// vCorner runs from -1 to 1 over the square, so r2 = 1 is the circle that touches its sides. The
// falloff is 1 at the centre, 0.5625 halfway out (r2 = 0.25) and 0 at the circle, so the discard
// cuts no visible edge. With the pass's blend of ONE and ONE_MINUS_SRC_ALPHA, glow 1 writes alpha
// 0 and purely adds, while glow 0 covers normally.
inline constexpr std::string_view ParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vGlow;
layout(location = 0) out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) {
        discard;
    }
    float falloff = (1.0 - r2) * (1.0 - r2);
    float a = vColor.a * falloff;
    // Premultiplied: a glowing particle keeps its colour but gives up its coverage, so it adds light.
    fragColor = vec4(vColor.rgb * a, a * (1.0 - vGlow));
}
)";

// The 2D pass: one shader for shapes (a rounded rectangle by its signed distance, with an inside outline, a
// vertical gradient and a soft shadow) and for quads of the glyph or sprite atlas. Output is premultiplied.
inline constexpr std::string_view OverlayVertex = R"(
layout(location = 0) in vec4 aPositionLocal;
layout(location = 1) in vec4 aShape;
layout(location = 2) in vec4 aShadow;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aColorTop;
layout(location = 6) in vec4 aOutlineColor;
layout(location = 7) in vec4 aShadowColor;
uniform vec2 uViewSize;
out vec2 vLocal;
out vec4 vShape;
out vec4 vShadow;
out vec2 vUv;
out vec4 vColor;
out vec4 vColorTop;
out vec4 vOutlineColor;
out vec4 vShadowColor;
void main() {
    vLocal = aPositionLocal.zw;
    vShape = aShape;
    vShadow = aShadow;
    vUv = aUv;
    vColor = aColor;
    vColorTop = aColorTop;
    vOutlineColor = aOutlineColor;
    vShadowColor = aShadowColor;
    gl_Position = vec4(aPositionLocal.xy / uViewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShadow.w selects the kind of quad: 0 a shape, 1 a glyph, 2 a sprite, with thresholds halfway
// between so that interpolation error cannot switch it. The radius is capped at the shorter half
// side: a half size of 50 by 10 with radius 30 uses 10 and becomes a pill. Coverage is 0.5 exactly
// on the edge, and the floor on aa prevents division by zero. The outline fills the band from d =
// -outline to 0, so it never enlarges the shape. The shadow goes underneath, weighted by what the
// shape leaves uncovered; softness 0 turns it off whatever its offset.
inline constexpr std::string_view OverlayFragment = R"(
in vec2 vLocal;
in vec4 vShape;
in vec4 vShadow;
in vec2 vUv;
in vec4 vColor;
in vec4 vColorTop;
in vec4 vOutlineColor;
in vec4 vShadowColor;
uniform sampler2D uGlyphs;
uniform sampler2D uSprites;
layout(location = 0) out vec4 fragColor;

// Distance to the edge of a rounded rectangle centred on the origin: negative inside, in pixels.
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - radius;
}

vec4 Premultiplied(vec4 c) { return vec4(c.rgb * c.a, c.a); }

void main() {
    float page = vShadow.w;
    if (page > 1.5) {
        // The sprite atlas is uploaded premultiplied, so filtering never darkens the edges.
        fragColor = texture(uSprites, vUv) * Premultiplied(vColor);
        return;
    }
    if (page > 0.5) {
        fragColor = Premultiplied(vColor) * texture(uGlyphs, vUv).r;
        return;
    }
    vec2 halfSize = vShape.xy;
    float radius = min(vShape.z, min(halfSize.x, halfSize.y));
    float outline = vShape.w;
    float d = RoundedBox(vLocal, halfSize, radius);
    // One pixel of ramp across the edge, measured on screen.
    float aa = max(fwidth(d), 1e-4);
    float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    float t = clamp(vLocal.y / (2.0 * halfSize.y) + 0.5, 0.0, 1.0);
    vec4 fill = Premultiplied(mix(vColor, vColorTop, t));
    if (outline > 0.0) {
        float inner = clamp(0.5 - (d + outline) / aa, 0.0, 1.0);
        fill = mix(Premultiplied(vOutlineColor), fill, inner);
    }
    vec4 shape = fill * coverage;
    float softness = vShadow.z;
    if (softness > 0.0) {
        float ds = RoundedBox(vLocal - vShadow.xy, halfSize, radius);
        vec4 shadow = Premultiplied(vShadowColor) * (1.0 - smoothstep(-softness, softness, ds));
        shape += shadow * (1.0 - shape.a);
    }
    fragColor = shape;
}
)";

} // namespace Engine::GlShaders
