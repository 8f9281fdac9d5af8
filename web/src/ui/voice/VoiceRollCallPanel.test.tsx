// @vitest-environment page
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { deferred, RecordedHost } from '@test/support/recordedHost';
import type { AttendanceIntent } from './voiceAttendanceParser';
import { VoiceRollCallPanel } from './VoiceRollCallPanel';

const STUDENTS = [
  { id: 'ar', firstName: 'Ann', lastName: 'Reed' },
  { id: 'as', firstName: 'Ann', lastName: 'Shaw' },
  { id: 'tb', firstName: 'Tom', lastName: 'Bell' },
];

afterEach(() => {
  cleanup();
  RecordedHost.uninstall();
});

async function speak(answer: () => unknown) {
  const host = new RecordedHost().install();
  const transcript = deferred();
  host.on('stop_voice_capture', () => transcript.promise.then(answer));
  const applied: AttendanceIntent[][] = [];
  render(<VoiceRollCallPanel students={STUDENTS} onApply={(i) => applied.push(i)} />);
  fireEvent.click(screen.getByRole('button', { name: 'Voice' }));
  await act(async () => {
    fireEvent.click(screen.getByRole('button', { name: '● Start recording' }));
  });
  fireEvent.click(screen.getByRole('button', { name: '■ Stop & parse' }));
  expect(screen.getByText('Transcribing…')).toBeTruthy();
  expect(
    (screen.getByRole('button', { name: '● Start recording' }) as HTMLButtonElement).disabled,
  ).toBe(true);
  await act(async () => transcript.resolve(null));
  return applied;
}

test('applies the parsed marks and reads out what it heard and what it could not place', async () => {
  const applied = await speak(() => 'Tom and Ann Reed are late, Ann absent.');
  expect(applied).toEqual([
    [
      { studentId: 'tb', status: 'LATE', name: 'Tom Bell' },
      { studentId: 'ar', status: 'LATE', name: 'Ann Reed' },
    ],
  ]);
  expect(
    screen.getByText('“Tom and Ann Reed are late, Ann absent.”', { exact: false }),
  ).toBeTruthy();
  expect(screen.getByText('Heard:').tagName).toBe('STRONG');
  expect(
    screen.getByText('Applied to 2 students below — review and Save when ready.'),
  ).toBeTruthy();
  expect(screen.getByText('Couldn\'t match: "ann" (ambiguous — say full name)')).toBeTruthy();
});

test('one student reads "1 student"; unmatched fragments are listed in order', async () => {
  await speak(() => 'Bell late, Sam absent, Ann late');
  expect(screen.getByText('Applied to 1 student below — review and Save when ready.')).toBeTruthy();
  expect(
    screen.getByText('Couldn\'t match: "sam", "ann" (ambiguous — say full name)'),
  ).toBeTruthy();
});

test.each([
  ['an empty transcript', () => ''],
  [
    'a failed stop',
    () => {
      throw 'No audio was captured — check your microphone.';
    },
  ],
])('%s changes nothing', async (_, answer) => {
  const applied = await speak(answer);
  expect(applied).toEqual([]);
  expect(screen.queryByText('Heard:')).toBeNull();
});

test('a refused start shows the native text in the danger line', async () => {
  new RecordedHost().install().on('start_voice_capture', () => {
    throw 'No microphone found.';
  });
  render(<VoiceRollCallPanel students={STUDENTS} onApply={() => undefined} saving={false} />);
  fireEvent.click(screen.getByRole('button', { name: 'Voice' }));
  await act(async () => {
    fireEvent.click(screen.getByRole('button', { name: '● Start recording' }));
  });
  expect(screen.getByText('No microphone found.')).toBeTruthy();
  expect(screen.getByRole('button', { name: '● Start recording' })).toBeTruthy();
});

test('no recording starts while the register saves', () => {
  render(<VoiceRollCallPanel students={STUDENTS} onApply={() => undefined} saving />);
  fireEvent.click(screen.getByRole('button', { name: 'Voice' }));
  expect(
    (screen.getByRole('button', { name: '● Start recording' }) as HTMLButtonElement).disabled,
  ).toBe(true);
});
