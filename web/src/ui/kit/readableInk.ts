// Words drawn in a state or category colour (a staff card's "Contract" chip, a student's band, an
// assignment's "Draft") must read at 4.5:1 on the card, and so must white words on a button filled
// with one (a pressed "Late"): the contrast with white is the same either way round. A colour that
// reads keeps its own look; a paler one gives way to the theme's colour of the same family.

const WHITE_LUMINANCE = 1;
const LEAST_TEXT_CONTRAST = 4.5;

function channels(hex: string): [number, number, number] | null {
  const match = /^#([0-9a-f]{6})$/i.exec(hex.trim());
  if (!match) return null;
  const value = parseInt(match[1], 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

function luminance(rgb: [number, number, number]): number {
  const [r, g, b] = rgb.map((c) => {
    const s = c / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

/** The contrast of a colour against white, as the accessibility guidelines measure it. */
export function contrastOnWhite(hex: string): number | null {
  const rgb = channels(hex);
  return rgb ? (WHITE_LUMINANCE + 0.05) / (luminance(rgb) + 0.05) : null;
}

/** The theme's text colour of the family a colour belongs to, by its hue. */
function themeInkOf([r, g, b]: [number, number, number]): string {
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  if (max - min < 40) return 'var(--ink-soft)';
  const span = max - min;
  const hue =
    max === r
      ? (60 * ((g - b) / span) + 360) % 360
      : max === g
        ? 60 * ((b - r) / span) + 120
        : 60 * ((r - g) / span) + 240;
  if (hue < 15 || hue >= 330) return 'var(--danger)';
  if (hue < 70) return 'var(--warning)';
  if (hue < 170) return 'var(--success)';
  return 'var(--info)';
}

/** A colour for words in `accent` that reads on a light card; anything but `#rrggbb` is kept. */
export function readableInk(accent: string): string {
  const rgb = channels(accent);
  if (!rgb) return accent;
  const contrast = contrastOnWhite(accent)!;
  return contrast >= LEAST_TEXT_CONTRAST ? accent : themeInkOf(rgb);
}
