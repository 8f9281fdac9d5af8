// @vitest-environment page
import { act, cleanup, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { flushSync } from 'react-dom';
import { afterEach, expect, test } from 'vitest';
import { KitSelect } from './KitControls';

afterEach(cleanup);

let drawAgain: ((n: number) => void) | null = null;

/** A picker whose page also counts its lists' reads, as a page whose data lands draws again. */
function Picker() {
  const [subject, setSubject] = useState('');
  const [reads, setReads] = useState(0);
  drawAgain = setReads;
  return (
    <>
      <KitSelect
        aria-label="Subject"
        value={subject}
        placeholder="Select subject"
        options={[
          ['maths', 'Mathematics'],
          ['english', 'English'],
        ]}
        onChange={(e) => setSubject(e.target.value)}
      />
      <output aria-label="chosen">{subject || 'none'}</output>
      <output aria-label="reads">{reads}</output>
    </>
  );
}

/**
 * Runs `run` while every change event lands a read first: the web view runs the page's waiting
 * callbacks after an event's first listener, and one of them draws the select again.
 */
function withReadLandingInEvents(run: () => void) {
  const landRead = () => flushSync(() => drawAgain?.(1));
  document.addEventListener('change', landRead, true);
  try {
    run();
  } finally {
    document.removeEventListener('change', landRead, true);
  }
}

/** Chooses as the web view dispatches it: the value set, then input and change. */
function choose(select: HTMLSelectElement, value: string) {
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('input', { bubbles: true }));
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

test.each([
  ['nothing else happens', false],
  ['the page draws again, inside the event, before it is handled', true],
])('a choice is kept when %s', (_, redrawInside) => {
  const check = () => {
    render(<Picker />);
    const select = screen.getByRole('combobox', { name: 'Subject' }) as HTMLSelectElement;
    choose(select, 'maths');
    expect(screen.getByRole('status', { name: 'chosen' }).textContent).toBe('maths');
    expect(select.value).toBe('maths');
    if (redrawInside) expect(screen.getByRole('status', { name: 'reads' }).textContent).toBe('1');
  };
  if (redrawInside) withReadLandingInEvents(check);
  else check();
});

test('a choice whose option went in the redraw is not forced back', () => {
  function Shrinking() {
    const [subject, setSubject] = useState('');
    const [offered, setOffered] = useState(['maths', 'english']);
    drawAgain = () => setOffered(['english']);
    return (
      <>
        <KitSelect
          aria-label="Subject"
          value={subject}
          placeholder="Select subject"
          options={offered}
          onChange={(e) => setSubject(e.target.value)}
        />
        <output aria-label="chosen">{subject || 'none'}</output>
      </>
    );
  }
  withReadLandingInEvents(() => {
    render(<Shrinking />);
    const select = screen.getByRole('combobox', { name: 'Subject' }) as HTMLSelectElement;
    choose(select, 'maths');
    expect(screen.getByRole('status', { name: 'chosen' }).textContent).toBe('none');
    expect(select.value).toBe('');
  });
});
