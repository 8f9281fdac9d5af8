// Where a hover text goes: below its button, 10 px away, kept 10 px inside the window, and
// above the button when there is no room below.
export const HOVER_GAP = 10;
export const WINDOW_PADDING = 10;

export interface Box {
  top: number;
  bottom: number;
  left: number;
  width: number;
}

export function placeHoverText(
  target: Box,
  text: { width: number; height: number },
  view: { width: number; height: number },
): { top: number; left: number; above: boolean } {
  let top = target.bottom + HOVER_GAP;
  let above = false;
  if (top + text.height > view.height - WINDOW_PADDING) {
    top = target.top - HOVER_GAP - text.height;
    above = true;
  }
  const centred = target.left + target.width / 2 - text.width / 2;
  const maxLeft = view.width - WINDOW_PADDING - text.width;
  const left = Math.max(WINDOW_PADDING, Math.min(centred, maxLeft));
  return { top: Math.max(WINDOW_PADDING, top), left, above };
}
