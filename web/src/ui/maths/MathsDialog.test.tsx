// @vitest-environment page
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { escapeAttribute, matrixLatex, truthTableHtml, truthVariables } from './latexBuilders';
import { MATHS_TABS } from './mathsPalettes';
import { MathsDialog, type MathsDialogProps } from './MathsDialog';
import { shownWordsMissing } from '@test/support/shownWordsInName';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function open(props: Partial<MathsDialogProps> = {}) {
  const onInsert = vi.fn();
  const onInsertHtml = vi.fn();
  const onClose = vi.fn();
  render(
    <MathsDialog onInsert={onInsert} onInsertHtml={onInsertHtml} onClose={onClose} {...props} />,
  );
  const box = screen.getByLabelText(/Formula \(LaTeX/) as HTMLTextAreaElement;
  return { onInsert, onInsertHtml, onClose, box };
}

describe('maths dialog palette', () => {
  it('names every symbol by what it shows: its words, its glyph their picture', () => {
    open();
    for (const tab of MATHS_TABS.filter((t) => t.entries.length > 0)) {
      fireEvent.click(screen.getByRole('tab', { name: tab.label }));
      for (const entry of tab.entries) {
        const button = screen.getByRole('button', { name: entry.label });
        expect(shownWordsMissing(button)).toBeNull();
      }
    }
  });

  it('wraps the selected text as the numerator of a fraction', () => {
    const { box } = open();
    fireEvent.change(box, { target: { value: 'a+b' } });
    box.setSelectionRange(0, 3);
    fireEvent.mouseDown(screen.getByRole('button', { name: 'Fraction' }));
    expect(box.value).toBe('\\frac{a+b}{b}');
  });

  it('inserts the template with x when nothing is selected, and puts the caret after it', () => {
    vi.useFakeTimers();
    const { box } = open();
    fireEvent.mouseDown(screen.getByRole('button', { name: 'Fraction' }));
    expect(box.value).toBe('\\frac{x}{b}');
    act(() => {
      vi.runAllTimers();
    });
    expect(box.selectionStart).toBe('\\frac{x}{b}'.length);
  });

  it('types into the last focused matrix cell', () => {
    open({ defaultTab: 'matrix' });
    const cell = screen.getByLabelText('Row 1, column 2') as HTMLInputElement;
    fireEvent.focus(cell);
    fireEvent.click(screen.getByRole('tab', { name: 'Greek' }));
    fireEvent.mouseDown(screen.getByRole('button', { name: 'alpha' }));
    expect(cell.value).toBe('\\alpha ');
  });

  it('gives every wrapping entry its own TeX when applied to x', () => {
    for (const tab of MATHS_TABS)
      for (const entry of tab.entries) if (entry.wrap) expect(entry.wrap('x')).toBe(entry.tex);
  });

  it('opens the structures tab for an unknown tab and starts from the selection', () => {
    const { box } = open({ defaultTab: 'nowhere', selectionText: '  y=mx  ' });
    expect(screen.getByRole('tab', { name: 'Structures' }).getAttribute('aria-selected')).toBe(
      'true',
    );
    expect(box.value).toBe('y=mx');
  });
});

describe('matrix builder', () => {
  it('adds a 2 × 2 square-bracket matrix to the formula', () => {
    const { box } = open({ defaultTab: 'matrix' });
    fireEvent.click(screen.getByTitle('Square brackets'));
    const cells = ['a', 'b', 'c', 'd'];
    [
      [1, 1],
      [1, 2],
      [2, 1],
      [2, 2],
    ].forEach(([r, c], i) =>
      fireEvent.change(screen.getByLabelText(`Row ${r}, column ${c}`), {
        target: { value: cells[i] },
      }),
    );
    fireEvent.click(screen.getByText('Add to formula ↓'));
    expect(box.value).toBe('\\begin{bmatrix} a & b \\\\ c & d \\end{bmatrix}');
  });

  it('keeps remaining cells when resized', () => {
    open({ defaultTab: 'matrix' });
    fireEvent.change(screen.getByLabelText('Row 1, column 1'), { target: { value: 'k' } });
    fireEvent.click(screen.getByRole('button', { name: 'More columns' }));
    fireEvent.click(screen.getByRole('button', { name: 'Fewer rows' }));
    expect((screen.getByLabelText('Row 1, column 1') as HTMLInputElement).value).toBe('k');
    expect(screen.getByLabelText('Row 1, column 3')).toBeTruthy();
    expect(screen.queryByLabelText('Row 2, column 1')).toBeNull();
    expect(screen.getByRole('button', { name: 'Fewer rows' }).hasAttribute('disabled')).toBe(true);
  });

  it.each([
    [
      'augmented',
      [
        ['1', '2', '3'],
        ['4', '5', '6'],
      ],
      '\\left[\\begin{array}{cc|c} 1 & 2 & 3 \\\\ 4 & 5 & 6 \\end{array}\\right]',
    ],
    ['augmented', [['7']], '\\left[\\begin{array}{c} 7 \\end{array}\\right]'],
    [
      'cases',
      [
        [' 2x + y = 3 ', ''],
        ['x', '= 1'],
      ],
      '\\begin{cases} 2x + y = 3 \\\\ x = 1 \\end{cases}',
    ],
    ['vmatrix', [['1', '0']], '\\begin{vmatrix} 1 & 0 \\end{vmatrix}'],
  ] as const)('%s', (kind, grid, latex) => {
    expect(
      matrixLatex(
        grid.map((r) => [...r]),
        kind,
      ),
    ).toBe(latex);
  });
});

describe('truth table', () => {
  it('builds value rows from 1 / 0, formula headers, and an empty paragraph after the table', () => {
    const { onInsertHtml } = open({ defaultTab: 'logic' });
    fireEvent.click(screen.getByRole('button', { name: '1 / 0' }));
    fireEvent.click(screen.getByText('Insert table into the text'));
    const html = onInsertHtml.mock.calls[0][0] as string;
    const holder = document.createElement('div');
    holder.innerHTML = html;
    const rows = Array.from(holder.querySelectorAll('tr'));
    const headers = Array.from(rows[0].querySelectorAll('th span[data-type="inline-math"]'));
    expect(headers.map((h) => h.getAttribute('data-latex'))).toEqual(['p', 'q', 'p \\land q']);
    expect(
      rows.slice(1).map((r) => Array.from(r.querySelectorAll('td')).map((td) => td.textContent)),
    ).toEqual([
      ['1', '1', ''],
      ['1', '0', ''],
      ['0', '1', ''],
      ['0', '0', ''],
    ]);
    expect(holder.lastElementChild?.outerHTML).toBe('<p></p>');
  });

  it('escapes names and expressions in the formula attribute', () => {
    const html = truthTableHtml(['a"b'], ['x < y & z'], { truth: 'T', falsity: 'F' });
    expect(html).toContain('data-latex="a&quot;b"');
    expect(html).toContain('data-latex="x &lt; y &amp; z"');
    const holder = document.createElement('div');
    holder.innerHTML = html;
    expect(holder.querySelector('th span')?.getAttribute('data-latex')).toBe('a"b');
    expect(escapeAttribute('<"&>')).toBe('&lt;&quot;&amp;&gt;');
  });

  it('keeps five distinct variables of a mixed list, giving 32 rows', () => {
    expect(truthVariables('p, q; p r s t u v')).toEqual(['p', 'q', 'r', 's', 't']);
    const html = truthTableHtml(truthVariables('p, q; p r s t u v'), [], {
      truth: 'T',
      falsity: 'F',
    });
    expect(html.match(/<tr>/g)).toHaveLength(33);
  });

  it('counts variables and rows beside the box and offers no insert without variables', () => {
    open({ defaultTab: 'logic' });
    expect(screen.getByText('2 variables, 4 rows (up to 5)')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText('p, q, r'), { target: { value: ' , ' } });
    expect(screen.getByText('0 variables, 1 rows (up to 5)')).toBeTruthy();
    expect(screen.getByText('Insert table into the text').hasAttribute('disabled')).toBe(true);
  });
});

describe('preview and finishing', () => {
  it('shows the renderer message for a broken formula and will not insert it', () => {
    const { box, onInsert } = open();
    fireEvent.change(box, { target: { value: '\\frac{' } });
    const preview = screen.getByTestId('maths-preview');
    expect(preview.textContent).toMatch(/^⚠ /);
    expect(preview.textContent).not.toContain('KaTeX parse error');
    expect(screen.getByText('Insert (Ctrl+Enter)').hasAttribute('disabled')).toBe(true);
    fireEvent.keyDown(box, { key: 'Enter', ctrlKey: true });
    expect(onInsert).not.toHaveBeenCalled();
  });

  it('inserts the trimmed formula in the chosen mode with Ctrl+Enter; Escape closes', () => {
    const { box, onInsert, onClose } = open();
    expect(screen.getByText('the formula appears here…')).toBeTruthy();
    fireEvent.change(box, { target: { value: '  x^2 ' } });
    expect(screen.getByTestId('maths-preview').querySelector('.katex')).not.toBeNull();
    fireEvent.click(screen.getByLabelText('On its own line'));
    expect(screen.getByTestId('maths-preview').querySelector('.katex-display')).not.toBeNull();
    fireEvent.keyDown(box, { key: 'Enter', ctrlKey: true });
    expect(onInsert).toHaveBeenCalledWith('x^2', 'block');
    fireEvent.keyDown(box, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('offers no mode switch and no truth-table insert in edit mode', () => {
    open({ editing: true, initialLatex: 'a', defaultTab: 'logic', onInsertHtml: vi.fn() });
    expect(screen.getByText('∑ Edit formula')).toBeTruthy();
    expect(screen.queryByText('In the line')).toBeNull();
    expect(screen.queryByText('Insert table into the text')).toBeNull();
    expect(screen.getByText('Save (Ctrl+Enter)')).toBeTruthy();
  });

  it('closes on a press outside the dialog, not inside', () => {
    const { onClose } = open();
    fireEvent.mouseDown(screen.getByRole('dialog'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(screen.getByRole('dialog').parentElement!);
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
