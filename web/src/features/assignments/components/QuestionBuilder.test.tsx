// @vitest-environment page
import '@test/support/matchMedia';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, expect, it } from 'vitest';
import { channelRecorder } from '@test/support/channelRecorder';
import { QuestionBuilder } from './QuestionBuilder';

beforeAll(() => {
  // jsdom lays nothing out; the editor measures the selection for its floating bar.
  Range.prototype.getClientRects = () => [] as unknown as DOMRectList;
  Range.prototype.getBoundingClientRect = () => new DOMRect();
  document.elementFromPoint = () => null;
});
afterEach(cleanup);

it.each(['Question text', 'Option A', 'Explanation shown to students after grading (optional)'])(
  'a click on the field "%s" or its writing area reaches none of its toolbar buttons',
  (name) => {
    const channel = channelRecorder();
    render(<QuestionBuilder questions={[]} onChange={() => undefined} />, {
      wrapper: channel.wrapper,
    });
    fireEvent.click(screen.getByRole('button', { name: '+ Add Question' }));
    const title = screen.getByText(name);
    const field = title.closest('label, [role="group"]') as HTMLElement;
    const pressed: string[] = [];
    for (const b of field.querySelectorAll('button, select')) {
      b.addEventListener('click', () => pressed.push(b.getAttribute('aria-label') ?? ''));
    }
    // A label would pass these clicks on to its first button ("Undo"), and the window's engine
    // moves the focus there too, out of the text being written.
    fireEvent.click(title);
    const writing = field.querySelector('[contenteditable="true"]')!;
    fireEvent.click(writing.firstElementChild ?? writing);
    expect(pressed).toEqual([]);
    expect(screen.getByRole('group', { name })).toBe(field);
  },
);
