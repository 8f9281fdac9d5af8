// @vitest-environment page
import { render } from '@testing-library/react';
import katex from 'katex';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { RenderHTML } from './RenderHTML';

afterEach(() => vi.restoreAllMocks());

const inline = (latex: string) => `<span data-type="inline-math" data-latex="${latex}"></span>`;

describe('RenderHTML', () => {
  it('un-escapes a text whose only markup is escaped', () => {
    const { container } = render(<RenderHTML text={'&lt;p&gt;Hi&lt;/p&gt;'} />);
    const p = container.querySelector('p');
    expect(p?.textContent).toBe('Hi');
    expect(container.textContent).toBe('Hi');
  });

  it('keeps typed angle brackets inside real markup as text', () => {
    const { container } = render(<RenderHTML text={'<p>a&lt;b and c&gt;d</p>'} />);
    expect(container.querySelectorAll('p')).toHaveLength(1);
    expect(container.querySelector('p')?.textContent).toBe('a<b and c>d');
    expect(container.querySelector('b')).toBeNull();
  });

  it('un-escapes quotes of an escaped tag', () => {
    const { container } = render(
      <RenderHTML text={'&lt;p style=&quot;text-align: center&quot;&gt;Mid&lt;/p&gt;'} />,
    );
    expect(container.querySelector('p')?.getAttribute('style')).toBe('text-align: center');
  });

  it('draws a formula once, not again on re-render, and again when its LaTeX changes', () => {
    const renderSpy = vi.spyOn(katex, 'render');
    const { container, rerender } = render(
      <RenderHTML text={`<p>${inline('\\frac{1}{2}')}</p>`} />,
    );
    expect(renderSpy).toHaveBeenCalledTimes(1);
    const span = container.querySelector('[data-latex]')!;
    expect(span.querySelector('.katex .mfrac')).not.toBeNull();
    expect(span.getAttribute('data-math-drawn')).toBe('\\frac{1}{2}');

    rerender(<RenderHTML text={`<p>${inline('\\frac{1}{2}')}</p>`} className="again" />);
    expect(renderSpy).toHaveBeenCalledTimes(1);

    rerender(<RenderHTML text={`<p>${inline('\\frac{1}{3}')}</p>`} />);
    expect(renderSpy).toHaveBeenCalledTimes(2);
    expect(container.querySelector('[data-latex]')?.getAttribute('data-math-drawn')).toBe(
      '\\frac{1}{3}',
    );
  });

  it('shows a faulty formula in its error form while its siblings render', () => {
    const { container } = render(
      <RenderHTML
        text={`<p>${inline('\\frac{')} and ${inline('x^2')}</p><div data-type="block-math" data-latex="\\sum_{i=1}^{n} i"></div>`}
      />,
    );
    const [bad, good] = Array.from(container.querySelectorAll('span[data-latex]'));
    expect(bad.querySelector('.katex-error')?.textContent).toContain('\\frac{');
    expect(good.querySelector('.katex')).not.toBeNull();
    expect(container.querySelector('div[data-latex] .katex-display')).not.toBeNull();
  });

  it('leaves formulas inside an editing surface to the editor', () => {
    const renderSpy = vi.spyOn(katex, 'render');
    const { container } = render(
      <div className="ProseMirror">
        <RenderHTML text={inline('x')} />
      </div>,
    );
    expect(container.querySelector('[data-math-drawn]')).toBeNull();
    expect(renderSpy).not.toHaveBeenCalled();
  });

  it('removes scripts and event handlers', () => {
    const { container } = render(
      <RenderHTML
        text={'<img src=x onerror=alert(1)><script>alert(2)</script><p onclick="go()">t</p>'}
      />,
    );
    expect(container.querySelector('script')).toBeNull();
    expect(container.querySelector('img')?.getAttribute('onerror')).toBeNull();
    expect(container.querySelector('p')?.getAttribute('onclick')).toBeNull();
    expect(container.innerHTML).not.toContain('alert');
  });

  it.each([[''], [undefined], [null]])('renders an empty element for %j', (text) => {
    const { container } = render(<RenderHTML text={text} className="extra" />);
    const el = container.firstElementChild!;
    expect(el.innerHTML).toBe('');
    expect(el.className).toContain('extra');
  });

  it('shows plain text without tags as one run of text', () => {
    const { container } = render(<RenderHTML text={'Just words &amp; more'} />);
    expect(container.textContent).toBe('Just words & more');
  });
});
