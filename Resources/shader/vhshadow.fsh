// Darkens a sprite towards the low end of its node's extent along one axis of the frame buffer:
// nShadowType 1 measures x, any other value y. Within fShadowLength pixels of fMin the colour
// falls to kDarkest of itself; the rest of the extent up to fMax keeps its colour.
precision mediump float;
uniform sampler2D u_texture;
uniform float fMax;
uniform float fMin;
uniform int nShadowType;
uniform float fShadowLength;
varying vec4 v_color;
varying vec2 v_texCoord;

const float kDarkest = 0.3;

void main()
{
    vec4 colour = texture2D(u_texture, v_texCoord) * v_color;
    float coordinate = nShadowType == 1 ? gl_FragCoord.x : gl_FragCoord.y;
    float span = min(max(fShadowLength, 1.0), max(fMax - fMin, 1.0));
    float light = clamp((coordinate - fMin) / span, 0.0, 1.0);
    gl_FragColor = vec4(colour.rgb * mix(kDarkest, 1.0, light), colour.a);
}
