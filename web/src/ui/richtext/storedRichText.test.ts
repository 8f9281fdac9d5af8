// @vitest-environment page
import { describe, expect, it } from 'vitest';
import { displayableHtml } from './storedRichText';

/** The style attribute of the first element the sanitised text holds, or null. */
function keptStyle(html: string): string | null {
  const box = document.createElement('div');
  box.innerHTML = displayableHtml(html);
  return box.firstElementChild?.getAttribute('style') ?? null;
}

function declarations(style: string | null): string[] {
  return (style ?? '')
    .split(';')
    .map((d) => d.trim().replace(/\s*:\s*/, ': '))
    .filter(Boolean)
    .sort();
}

describe('displayableHtml', () => {
  it.each([
    {
      name: 'the overlay payload loses its placing and keeps its colours',
      html: '<div style="position:fixed; top:0; left:0; width:100vw; height:100vh; z-index:99999; color:red">Your session expired</div>',
      kept: ['color: red', 'left: 0px', 'top: 0px'],
    },
    {
      name: 'absolute placing and a stacking order go',
      html: '<p style="position: absolute; z-index: 10; color: blue">x</p>',
      kept: ['color: blue'],
    },
    {
      name: 'viewport-sized boxes lose their size',
      html: '<div style="min-height: 100dvh; max-width: 90vmax; width: calc(100vw - 2px); height: 40px">x</div>',
      kept: ['height: 40px'],
    },
    {
      name: 'the editor’s alignment stays',
      html: '<p style="text-align: center">Mid</p>',
      kept: ['text-align: center'],
    },
    {
      name: 'the editor’s colour and size stay',
      html: '<span style="color: #e11d48; font-size: 18px">big</span>',
      kept: ['color: #e11d48', 'font-size: 18px'],
    },
    {
      name: 'the editor’s highlight stays',
      html: '<mark data-color="#fef08a" style="background-color: #fef08a; color: inherit">hi</mark>',
      kept: ['background-color: #fef08a', 'color: inherit'],
    },
    {
      name: 'a style with nothing left is removed',
      html: '<span style="position: fixed">x</span>',
      kept: [],
    },
  ])('$name', ({ html, kept }) => {
    expect(declarations(keptStyle(html))).toEqual(kept);
  });

  it('drops a style sheet inside the text, which would restyle the whole page', () => {
    const html = displayableHtml('<p>Note</p><style>body { display: none }</style>');
    expect(html).not.toContain('<style');
    expect(html).not.toContain('display');
    expect(html).toContain('<p>Note</p>');
  });

  it('still removes script and event handlers', () => {
    const html = displayableHtml('<p onclick="alert(1)">a</p><script>alert(2)</script>');
    expect(html).toBe('<p>a</p>');
  });
});
