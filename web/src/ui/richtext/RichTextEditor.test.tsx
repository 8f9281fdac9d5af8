// @vitest-environment page
import '@test/support/matchMedia';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { channelRecorder } from '@test/support/channelRecorder';
import { editorIn, pasteInto } from '@test/support/editorDom';
import { readsAsWords, shownWordsMissing } from '@test/support/shownWordsInName';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { RichTextEditor, type RichTextEditorProps } from './RichTextEditor';
import { RichTextEditorCore } from './RichTextEditorCore';
import { KitField } from '../kit/KitField';

beforeAll(async () => {
  await useNodeFetchGlobals();
  // jsdom lays nothing out; the toolkit measures the selection for its floating bar.
  Range.prototype.getClientRects = () => [] as unknown as DOMRectList;
  Range.prototype.getBoundingClientRect = () => new DOMRect();
  document.elementFromPoint = () => null;
});
afterEach(cleanup);

function renderField(props: RichTextEditorProps) {
  const channel = channelRecorder();
  const view = render(<RichTextEditor {...props} />, { wrapper: channel.wrapper });
  return { ...view, channel, editor: editorIn(view.container) };
}

const typeText = (editor: ReturnType<typeof editorIn>, text: string) =>
  act(() => {
    editor.view.dispatch(editor.state.tr.insertText(text));
  });

it('in a field, the writing area is named by the field label', () => {
  const channel = channelRecorder();
  const { container } = render(
    <KitField label="About the school" group>
      <RichTextEditor state="<p>Hill Top</p>" onChange={() => {}} />
    </KitField>,
    { wrapper: channel.wrapper },
  );
  const area = container.querySelector('[contenteditable="true"]')!;
  const label = document.getElementById(area.getAttribute('aria-labelledby') ?? '');
  expect(label?.textContent).toBe('About the school');
});

it('names the writing area by the element given, or by the name given', () => {
  const channel = channelRecorder();
  const { container } = render(
    <div role="group" aria-labelledby="intro-label">
      <span id="intro-label">Introduction</span>
      <RichTextEditor state="" labelledBy="intro-label" />
      <RichTextEditor state="" label="Closing words" />
    </div>,
    { wrapper: channel.wrapper },
  );
  const [first, second] = Array.from(container.querySelectorAll('[contenteditable="true"]'));
  expect(first.getAttribute('aria-labelledby')).toBe('intro-label');
  expect(second.getAttribute('aria-label')).toBe('Closing words');
  expect(screen.getByRole('textbox', { name: 'Introduction' })).toBe(first);
  expect(screen.getByRole('textbox', { name: 'Closing words' })).toBe(second);
});

it('names every toolbar button by the words it shows, or by its action', () => {
  const { editor } = renderField({ state: '<p>Text</p>' });
  // The table tools show while the cursor is in a table.
  act(() => {
    editor.commands.insertTable({ rows: 2, cols: 2, withHeaderRow: true });
  });
  const buttons = Array.from(document.querySelectorAll('button'));
  expect(buttons.some((b) => b.title === 'Add row after')).toBe(true);
  for (const button of buttons) {
    expect(shownWordsMissing(button)).toBeNull();
    // A picture is named by the action its tooltip gives.
    const shown = button.textContent ?? '';
    if (!readsAsWords(shown) && button.title) {
      expect(button.getAttribute('aria-label') ?? shown, button.outerHTML).toBe(button.title);
    }
  }
  const h1 = screen.getByRole('button', { name: 'H1' });
  expect(h1.getAttribute('title')).toBe('Heading 1');
  expect(screen.getByRole('button', { name: 'Undo' }).textContent).toBe('↶');
  // "x2": named by its text, which a screen reader joins without a space.
  expect(screen.getByTitle('Subscript').getAttribute('aria-label')).toBeNull();
});

it('names a writing area outside any field by its prompt, or plainly', () => {
  const channel = channelRecorder();
  render(
    <>
      <RichTextEditor state="" placeholder="Describe the job" />
      <RichTextEditor state="" />
    </>,
    { wrapper: channel.wrapper },
  );
  expect(screen.getByRole('textbox', { name: 'Describe the job' })).toBeTruthy();
  expect(screen.getByRole('textbox', { name: 'Text' })).toBeTruthy();
});

describe('the toolbar by keyboard', () => {
  const renderWithNeighbours = () => {
    const channel = channelRecorder();
    // The writing assistant asks through the client; nothing here sends.
    const client = new ApolloClient({ cache: new InMemoryCache(), uri: 'http://unused.invalid' });
    render(
      <ApolloProvider client={client}>
        <button type="button">Before</button>
        <RichTextEditor state="<p>Hello</p>" label="Notes" />
      </ApolloProvider>,
      { wrapper: channel.wrapper },
    );
    return { user: userEvent.setup(), editor: editorIn(document.body) };
  };
  const toolbar = () => screen.getByRole('toolbar', { name: 'Formatting' });
  const focused = () => document.activeElement as HTMLElement;

  it('is one Tab stop between the control before it and the writing area', async () => {
    const { user } = renderWithNeighbours();
    await user.click(screen.getByRole('button', { name: 'Before' }));
    await user.tab();
    // Undo and Redo have nothing to do yet: the first control that acts is the stop.
    expect(focused()).toBe(screen.getByRole('button', { name: 'H1' }));
    await user.tab();
    expect(focused()).toBe(screen.getByRole('textbox', { name: 'Notes' }));
    await user.tab({ shift: true });
    expect(focused()).toBe(screen.getByRole('button', { name: 'H1' }));
    const stops = Array.from(toolbar().querySelectorAll('button, select')).filter(
      (el) => (el as HTMLElement).tabIndex === 0,
    );
    expect(stops).toHaveLength(1);
  });

  it('walks its controls with the arrows, Home and End, and Tab comes back to the last one', async () => {
    const { user } = renderWithNeighbours();
    await user.click(screen.getByRole('button', { name: 'Before' }));
    await user.tab();
    await user.keyboard('{ArrowRight}');
    expect(focused()).toBe(screen.getByRole('button', { name: 'H2' }));
    await user.keyboard('{ArrowRight}{ArrowRight}');
    expect(focused()).toBe(screen.getByRole('combobox', { name: 'Text size' }));
    await user.keyboard('{ArrowRight}');
    expect(focused()).toBe(screen.getByRole('button', { name: 'Bold' }));
    await user.keyboard('{End}');
    expect(focused()).toBe(screen.getByRole('button', { name: 'AI Writing Assistant' }));
    // Past the end the first comes round again.
    await user.keyboard('{ArrowRight}');
    expect(focused()).toBe(screen.getByRole('button', { name: 'H1' }));
    await user.keyboard('{ArrowLeft}');
    expect(focused()).toBe(screen.getByRole('button', { name: 'AI Writing Assistant' }));
    await user.keyboard('{Home}{ArrowRight}{ArrowRight}{ArrowRight}{ArrowRight}');
    const bold = screen.getByRole('button', { name: 'Bold' });
    expect(focused()).toBe(bold);
    await user.tab();
    await user.tab({ shift: true });
    expect(focused()).toBe(bold);
  });

  it('acts from the keyboard: Enter on Bold formats the selection', async () => {
    const { user, editor } = renderWithNeighbours();
    act(() => {
      editor.commands.selectAll();
    });
    await user.click(screen.getByRole('button', { name: 'Before' }));
    await user.tab();
    await user.keyboard('{End}');
    for (let i = 0; focused().getAttribute('aria-label') !== 'Bold' && i < 60; i++)
      await user.keyboard('{ArrowLeft}');
    await user.keyboard('{Enter}');
    expect(editor.getHTML()).toBe('<p><strong>Hello</strong></p>');
    // The tool gives the text back its focus; Shift+Tab returns to the tool last used.
    await waitFor(() => expect(focused()).toBe(screen.getByRole('textbox', { name: 'Notes' })));
    await user.tab({ shift: true });
    expect(focused()).toBe(screen.getByRole('button', { name: 'Bold' }));
    // The assistant, the last control, opens from the keyboard too.
    await user.keyboard('{End}{Enter}');
    expect(await screen.findByRole('dialog', { name: /AI Writing Assistant/ })).toBeTruthy();
  });

  it('opens a colour palette from the keyboard, walks its swatches and Escape goes back', async () => {
    const { user, editor } = renderWithNeighbours();
    const colour = screen.getByRole('button', { name: 'Text colour' });
    act(() => colour.focus());
    await user.keyboard('{Enter}');
    const palette = screen.getByRole('menu', { name: 'Text colour' });
    const swatches = within(palette).getAllByRole('menuitem');
    expect(focused()).toBe(swatches[0]);
    await user.keyboard('{ArrowRight}');
    expect(focused()).toBe(swatches[1]);
    await user.keyboard('{End}');
    expect(focused()).toBe(swatches[swatches.length - 1]);
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('menu')).toBeNull();
    expect(focused()).toBe(colour);
    act(() => {
      editor.commands.selectAll();
    });
    act(() => colour.focus());
    await user.keyboard('{Enter}{ArrowRight}{Enter}');
    expect(screen.queryByRole('menu')).toBeNull();
    expect(editor.getHTML()).toContain('color:');
  });
});

describe('limit and counters', () => {
  it('refuses an eleventh character past a limit of 10 and toasts the limit', () => {
    const onChange = vi.fn();
    const { editor, channel } = renderField({ state: '<p>0123456789</p>', max: 10, onChange });
    editor.commands.focus('end');
    typeText(editor, 'k');
    expect(editor.getHTML()).toBe('<p>0123456789</p>');
    expect(onChange).not.toHaveBeenCalled();
    expect(channel.messages).toEqual(['error: Text should not exceed 10 characters']);
    expect(screen.getByText('0 remaining')).toBeTruthy();
  });

  it('refuses a paste of 30 characters into a text of 8 as a whole', () => {
    const { editor, channel } = renderField({ state: '<p>abcdefgh</p>', max: 10 });
    editor.commands.focus('end');
    act(() => pasteInto(editor, { text: 'x'.repeat(30) }));
    expect(editor.getHTML()).toBe('<p>abcdefgh</p>');
    expect(channel.messages).toEqual(['error: Text should not exceed 10 characters']);
    typeText(editor, 'yz');
    expect(editor.getHTML()).toBe('<p>abcdefghyz</p>');
  });

  it('counts two paragraphs Hello and World as 10 characters and 1 word', () => {
    const getCount = vi.fn();
    const onChange = vi.fn();
    const { editor } = renderField({
      state: '<p>Hello</p><p>World</p>',
      getCount,
      onChange,
      max: 11,
    });
    expect(getCount).toHaveBeenLastCalledWith({ char: 10, words: 1 });
    expect(screen.getByText('1 word')).toBeTruthy();
    expect(screen.getByTestId('char-count').textContent).toBe('10 / 11 chars');
    expect(screen.getByTestId('char-count').className).toMatch(/warning/);
    expect(screen.getByText('1 remaining')).toBeTruthy();
    editor.commands.focus('end');
    typeText(editor, ' ');
    // Blocks run together with nothing between them: still one word.
    expect(getCount).toHaveBeenLastCalledWith({ char: 11, words: 1 });
    expect(onChange).toHaveBeenLastCalledWith('<p>Hello</p><p>World </p>');
  });

  it('takes outside content without reporting it back, and ignores its own HTML', () => {
    const onChange = vi.fn();
    const { rerender, editor } = renderField({ state: '<p>one</p>', onChange });
    const channel = channelRecorder();
    rerender(
      <channel.wrapper>
        <RichTextEditor state="<p>two words</p>" onChange={onChange} />
      </channel.wrapper>,
    );
    expect(editorIn(document.body).getHTML()).toBe('<p>two words</p>');
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByText('2 words')).toBeTruthy();
    expect(editor).toBeTruthy();
  });
});

describe('paste and drop', () => {
  it('cleans word-processor HTML and tells how many pictures were dropped', () => {
    const { editor, channel } = renderField({});
    editor.commands.focus('end');
    act(() =>
      pasteInto(editor, {
        html:
          '<html xmlns:o="urn:schemas-microsoft-com:office:office"><body>' +
          '<p class="MsoNormal"><span style="font-size:9pt">small</span>' +
          '<img src="file:///C:/Users/t/image001.png"><img src="file:///C:/Users/t/image002.png"></p></body></html>',
      }),
    );
    expect(editor.getHTML()).toMatch(/<span style="font-size: 12px;?">small<\/span>/);
    expect(editor.getHTML()).not.toContain('<img');
    expect(channel.messages).toEqual([
      "info: 2 pictures or equations from Word couldn't be pasted. Add pictures with the image button and retype equations with the maths button.",
    ]);
  });

  it('refuses a pasted picture where pictures are not allowed', () => {
    const { editor, channel } = renderField({ allowImages: false });
    act(() =>
      pasteInto(editor, {
        files: [new File([new Uint8Array([1, 2])], 'a.png', { type: 'image/png' })],
      }),
    );
    expect(channel.messages).toEqual(["info: Pictures can't be added here."]);
    expect(editor.getHTML()).not.toContain('<img');
  });

  it('keeps a pasted picture as a data URL that still shows when the stored HTML is loaded again', async () => {
    const onChange = vi.fn();
    const { editor } = renderField({ onChange });
    act(() =>
      pasteInto(editor, {
        files: [new File([new Uint8Array([137, 80, 78, 71])], 'a.png', { type: 'image/png' })],
      }),
    );
    await waitFor(() => expect(onChange).toHaveBeenCalled());
    const stored = onChange.mock.calls.at(-1)![0] as string;
    expect(stored).toContain(`src="data:image/png;base64,${btoa('\x89PNG')}"`);
    cleanup();
    const again = renderField({ state: stored });
    expect(again.container.querySelector('.ProseMirror img[src]')?.getAttribute('src')).toBe(
      `data:image/png;base64,${btoa('\x89PNG')}`,
    );
  });

  it('refuses a pasted picture of 2 MiB or more', async () => {
    const onChange = vi.fn();
    const { editor, channel } = renderField({ onChange });
    act(() =>
      pasteInto(editor, {
        files: [new File([new Uint8Array(2 * 1024 * 1024)], 'big.png', { type: 'image/png' })],
      }),
    );
    await waitFor(() =>
      expect(channel.messages).toEqual([
        'info: Image is too large. A picture under 2 MiB is taken.',
      ]),
    );
    expect(onChange).not.toHaveBeenCalled();
  });

  it('swallows a dropped picture where pictures are not allowed', () => {
    const { editor, channel } = renderField({ allowImages: false });
    // jsdom lays nothing out, so the drop position is given.
    editor.view.posAtCoords = () => ({ pos: 1, inside: -1, affinity: 1 });
    const event = new Event('drop', { bubbles: true, cancelable: true });
    Object.defineProperty(event, 'dataTransfer', {
      value: {
        files: [new File([new Uint8Array([1])], 'a.png', { type: 'image/png' })],
        getData: () => '',
      },
    });
    act(() => {
      editor.view.dom.dispatchEvent(event);
    });
    expect(event.defaultPrevented).toBe(true);
    expect(channel.messages).toEqual([]);
    expect(editor.getHTML()).toBe('<p></p>');
  });
});

describe('maths in the editor', () => {
  it('inserts a formula from the maths dialog and edits it when clicked', async () => {
    const onChange = vi.fn();
    const { editor } = renderField({ state: '<p>x</p>', onChange });
    editor.commands.focus('end');
    fireEvent.mouseDown(screen.getByTitle('Square root, power, fraction…'));
    const box = await screen.findByLabelText(/Formula \(LaTeX/);
    fireEvent.change(box, { target: { value: 'a^2' } });
    fireEvent.click(screen.getByText('Insert (Ctrl+Enter)'));
    expect(onChange).toHaveBeenLastCalledWith(
      '<p>x<span data-latex="a^2" data-type="inline-math"></span></p>',
    );
    const formula = document.querySelector('.ProseMirror [data-type="inline-math"]') as HTMLElement;
    fireEvent.click(formula);
    expect(await screen.findByText('∑ Edit formula')).toBeTruthy();
    expect(screen.queryByText('In the line')).toBeNull();
    const editBox = screen.getByLabelText(/Formula \(LaTeX/) as HTMLTextAreaElement;
    expect(editBox.value).toBe('a^2');
    fireEvent.change(editBox, { target: { value: 'b^3' } });
    fireEvent.click(screen.getByText('Save (Ctrl+Enter)'));
    expect(onChange).toHaveBeenLastCalledWith(
      '<p>x<span data-latex="b^3" data-type="inline-math"></span></p>',
    );
  });

  it('offers the maths dialog the selected text', async () => {
    render(<RichTextEditorCore state="<p>find a+b here</p>" />);
    const editor = editorIn(document.body);
    act(() => {
      editor.commands.setTextSelection({ from: 6, to: 9 });
    });
    fireEvent.mouseDown(screen.getByTitle('Greek letters'));
    const box = (await screen.findByLabelText(/Formula \(LaTeX/)) as HTMLTextAreaElement;
    expect(box.value).toBe('a+b');
  });
});
