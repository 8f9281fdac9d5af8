import katex from 'katex';

const EDITING_SURFACE = '.ProseMirror, [contenteditable="true"]';

/**
 * Draws every formula inside the element that has not been drawn with its current LaTeX, so a
 * page that re-renders often draws each formula once, and a changed formula again.
 */
export function drawMaths(root: HTMLElement): void {
  for (const el of Array.from(root.querySelectorAll<HTMLElement>('[data-latex]'))) {
    if (el.closest(EDITING_SURFACE)) continue;
    const latex = el.getAttribute('data-latex') ?? '';
    if (latex.trim() === '' || el.getAttribute('data-math-drawn') === latex) continue;
    const displayMode = el.getAttribute('data-type') === 'block-math' || el.tagName === 'DIV';
    try {
      katex.render(latex, el, { displayMode, throwOnError: false });
    } catch {
      el.textContent = latex;
    }
    el.setAttribute('data-math-drawn', latex);
  }
}
