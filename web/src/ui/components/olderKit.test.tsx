// @vitest-environment page
import { useLayoutEffect } from 'react';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { Calendar, dayName } from './Calendar';
import { calendarDay, monthWeeks } from './calendarDays';
import { CardCarousel } from './CardCarousel';
import { Detail } from './Detail';
import { placeHoverText } from './hoverPlacement';
import { isInvalidInput, type InputType } from './inputRules';
import { progressTone } from './ProgressBar';
import { Prompt, PromptInput } from './Prompt';
import { StaffTitleInput } from './StaffTitleInput';
import { Table } from './Table';
import { textCellKind } from './tableCell';
import { Tip } from './Tip';

afterEach(cleanup);

describe('validated input rules', () => {
  test.each<[InputType, unknown, number | undefined, boolean]>([
    ['text', 'ab', undefined, true],
    ['text', 'abc', undefined, false],
    ['text', 'abcd', 5, true],
    ['password', 'abc', undefined, true],
    ['password', 'abcd', undefined, false],
    ['email', 'ada@school.ng', undefined, false],
    ['email', ' ada@school.ng ', undefined, false],
    ['email', 'ada@school', undefined, true],
    ['email', 'ada obi@school.ng', undefined, true],
    ['email', 'a@b@c.ng', undefined, true],
    ['number', '0', undefined, true],
    ['number', '1', undefined, false],
    ['number', '', undefined, true],
    ['number', '-2', -5, false],
    ['number', '-6', -5, true],
    ['tel', '080123456', undefined, true],
    ['tel', '0801234567', undefined, false],
    ['date', '', undefined, true],
    ['date', '2025-03-05', undefined, false],
  ])('%s %j (min %s) invalid: %s', (type, value, min, invalid) => {
    expect(isInvalidInput(type, value, min)).toBe(invalid);
  });
});

describe('progress bar colour bands', () => {
  test.each([
    [40, 'low'],
    [1, 'low'],
    [45, 'middling'],
    [49, 'middling'],
    [50, 'good'],
    [60, 'good'],
    [75, 'high'],
    [0, 'high'],
    [100, 'high'],
  ])('%s → %s', (width, tone) => {
    expect(progressTone(width)).toBe(tone);
  });
});

describe('table cells', () => {
  const email = 'adaeze.okafor.registrar@hilltopschool.ng';
  const address = 'https://img.example.org/photos/ada-12345.png';

  test.each([
    [email, 'text'],
    ['5f1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d7e8f90', 'text'],
    [address, 'image'],
    [`data:image/png;base64,${'A'.repeat(40)}`, 'image'],
    ['A1', 'centred'],
    ['Mathematics', 'text'],
  ])('%s → %s', (text, kind) => {
    expect(textCellKind(text)).toBe(kind);
  });

  test('a 40-character e-mail shows as text and a 40-character web address as an image', () => {
    expect(email).toHaveLength(40);
    const web = 'https://cdn.school.ng/p/ada-obi-0001.png';
    expect(web).toHaveLength(40);
    render(
      <Table
        data={{
          head: 'Class list',
          content: [
            {
              head: 'JSS 1',
              label: ['Contact', 'Photo', 'Score', 'No'],
              rows: [[email, web, 62, 'A']],
            },
          ],
        }}
      />,
    );
    expect(screen.getByText(email).tagName).toBe('TD');
    const img = document.querySelector('img')!;
    expect(img.getAttribute('src')).toBe(web);
    expect(screen.getByText('62%')).toBeTruthy();
    expect(screen.getByRole('columnheader', { name: 'Contact' })).toBeTruthy();
  });
});

test('Detail shows text in title case and a subject list joined', () => {
  render(
    <>
      <Detail name="Class" value="jss one" />
      <Detail name="Subjects" value={[{ subject: 'Maths' }, { subject: 'English' }]} />
      <Detail name="Only" value={[{ subject: 'Biology' }]} />
    </>,
  );
  expect(screen.getByText('Jss One')).toBeTruthy();
  expect(screen.getByText('Maths, English,')).toBeTruthy();
  expect(screen.getByText('Biology')).toBeTruthy();
});

test('Prompt: Cancel hides then calls cancel; Ok calls onClick', () => {
  const setShow = vi.fn();
  const cancel = vi.fn();
  const ok = vi.fn();
  render(
    <Prompt
      show
      header="Delete class"
      text="Sure?"
      setShow={setShow}
      cancel={cancel}
      onClick={ok}
    />,
  );
  fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
  expect(setShow).toHaveBeenCalledWith(false);
  expect(cancel).toHaveBeenCalled();
  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
  expect(ok).toHaveBeenCalled();
});

test('the staff title field: 20 characters, placeholder and the 13 suggestions', () => {
  const onChange = vi.fn();
  render(<StaffTitleInput value="" onChange={onChange} />);
  const input = screen.getByPlaceholderText('Mr, Mrs, Miss, Dr…') as HTMLInputElement;
  expect(input.maxLength).toBe(20);
  expect(input.getAttribute('list')).toBe('staff-title-options');
  const options = [...document.querySelectorAll('#staff-title-options option')].map(
    (o) => (o as HTMLOptionElement).value,
  );
  expect(options).toHaveLength(13);
  expect(options[0]).toBe('Mr');
  expect(options[12]).toBe('Chief');
  fireEvent.change(input, { target: { value: 'Engr' } });
  expect(onChange).toHaveBeenCalledWith('Engr');
});

test('Tip holds its text as a tooltip of its target', () => {
  render(
    <Tip text="Counts towards the term total">
      <span>CA 1</span>
    </Tip>,
  );
  expect(screen.getByRole('tooltip').textContent).toBe('Counts towards the term total');
});

describe('hover text placement', () => {
  const view = { width: 1200, height: 800 };
  test('below the button, 10 px away, centred', () => {
    const p = placeHoverText(
      { top: 100, bottom: 130, left: 500, width: 40 },
      { width: 100, height: 30 },
      view,
    );
    expect(p).toEqual({ top: 140, left: 470, above: false });
  });
  test('kept 10 px inside the window and flipped above when there is no room', () => {
    const p = placeHoverText(
      { top: 760, bottom: 790, left: 1180, width: 20 },
      { width: 100, height: 30 },
      view,
    );
    expect(p).toEqual({ top: 720, left: 1090, above: true });
  });
});

describe('calendar', () => {
  test('a date text is that calendar day everywhere', () => {
    const d = calendarDay('2025-03-05')!;
    expect([d.getFullYear(), d.getMonth(), d.getDate()]).toEqual([2025, 2, 5]);
  });

  test('weeks run Sunday to Saturday around the month', () => {
    const weeks = monthWeeks(2025, 2);
    expect(weeks[0][0].getDate()).toBe(23); // Sunday 23 February
    expect(weeks.at(-1)!.at(-1)!.getDate()).toBe(5); // Saturday 5 April
    expect(weeks.every((w) => w.length === 7)).toBe(true);
  });

  test('weekends hidden and refused days are not clickable; a day click reports it', () => {
    const onClick = vi.fn();
    render(
      <Calendar
        today={new Date(2025, 2, 12)}
        hideWeekEnds
        disabledDates={(d) => d.getDate() === 13}
        highlightedDates={['2025-03-05']}
        onClick={onClick}
      />,
    );
    const day = (n: string) => screen.getByRole('button', { name: n });
    expect((day(dayName(new Date(2025, 2, 8))) as HTMLButtonElement).disabled).toBe(true);
    expect((day(dayName(new Date(2025, 2, 13))) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(day(dayName(new Date(2025, 2, 14))));
    // The name holds the number the button shows.
    expect(dayName(new Date(2025, 2, 8))).toBe('Saturday, 8 March 2025');
    expect(onClick.mock.calls[0][0].getDate()).toBe(14);
  });

  test('month and year views', () => {
    render(<Calendar today={new Date(2025, 2, 12)} />);
    fireEvent.click(screen.getByText('2025'));
    expect(screen.getByRole('button', { name: '1925' })).toBeTruthy();
    expect(screen.getByRole('button', { name: '2045' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '2030' }));
    fireEvent.click(screen.getByRole('button', { name: 'Jul' }));
    expect(screen.getByText('July')).toBeTruthy();
    expect(screen.getByText('2030')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Next month' }));
    expect(screen.getByText('August')).toBeTruthy();
  });
});

test('the carousel shows arrows and dots only for more than one slide', () => {
  const onDot = vi.fn();
  const { rerender } = render(
    <CardCarousel slideCount={3} activeIndex={1} onDotClick={onDot}>
      <p>Step two</p>
    </CardCarousel>,
  );
  expect(screen.getByRole('button', { name: 'Previous' })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Go to slide 3' }));
  expect(onDot).toHaveBeenCalledWith(2);
  rerender(
    <CardCarousel slideCount={1} activeIndex={0}>
      <p>Only</p>
    </CardCarousel>,
  );
  expect(screen.queryByRole('button', { name: 'Previous' })).toBeNull();
  expect(screen.queryByRole('button', { name: 'Go to slide 1' })).toBeNull();
});

test('PromptInput opens with its default text and hands the typed text to onSubmit', () => {
  const onSubmit = vi.fn();
  render(
    <PromptInput
      show
      setShow={() => {}}
      header="Rename class"
      defaultValue="JSS 1A"
      onSubmit={onSubmit}
    />,
  );
  const input = screen.getByRole('textbox', { name: 'Rename class' }) as HTMLInputElement;
  expect(input.value).toBe('JSS 1A');
  expect(document.activeElement).toBe(input);
  fireEvent.change(input, { target: { value: 'JSS 1 Gold' } });
  fireEvent.click(screen.getByRole('button', { name: 'Ok' }));
  expect(onSubmit).toHaveBeenCalledWith('JSS 1 Gold');
});

test('PromptInput holds its default text from the first frame it is drawn in', () => {
  // Read as the frame is committed, before effects run: what a quick typist finds there.
  const seen: string[] = [];
  function Probe() {
    useLayoutEffect(() => {
      const input = document.querySelector<HTMLInputElement>('input[aria-label="Rename"]');
      if (input) seen.push(input.value);
    });
    return null;
  }
  const view = (show: boolean, name: string) => (
    <>
      <PromptInput
        show={show}
        setShow={() => {}}
        header="Rename"
        defaultValue={name}
        onSubmit={() => {}}
      />
      <Probe />
    </>
  );
  const { rerender } = render(view(false, ''));
  rerender(view(true, 'Lab'));
  rerender(view(false, ''));
  rerender(view(true, 'Art'));
  expect(seen).toEqual(['Lab', 'Art']);
});
