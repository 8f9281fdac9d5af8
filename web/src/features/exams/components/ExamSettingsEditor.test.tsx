// @vitest-environment page
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, expect, test } from 'vitest';
import { DEFAULT_EXAM_SETTINGS, type ExamSettings } from '../model/examSettings';
import { ExamSettingsEditor } from './ExamSettingsEditor';

afterEach(() => cleanup());

let latest: ExamSettings | null = null;

function Owner() {
  const [settings, setSettings] = useState(DEFAULT_EXAM_SETTINGS);
  latest = settings;
  return (
    <ExamSettingsEditor
      settings={settings}
      onChange={setSettings}
      classes={[{ id: 'c1', label: 'JSS1' }]}
      students={[
        { id: 's1', label: 'Ada Obi' },
        { id: 's2', label: 'Bola Ade' },
      ]}
    />
  );
}

test('keeps the briefing wait within 1,800 seconds and hands the whole settings back', () => {
  render(<Owner />);
  fireEvent.click(screen.getByRole('button', { name: /Timing/ }));
  const wait = screen.getByLabelText(/^Minimum wait before Begin Exam/) as HTMLInputElement;
  fireEvent.change(wait, { target: { value: '2000' } });
  expect(wait.value).toBe('1800');
  expect(latest?.timing.minBriefingWaitSecs).toBe(1800);
  expect(latest?.grading).toEqual(DEFAULT_EXAM_SETTINGS.grading);
});

test('picks students from a searchable list and counts them', () => {
  render(<Owner />);
  fireEvent.click(screen.getByRole('button', { name: /Access/ }));
  const search = screen.getByLabelText('Search Allowed Students');
  const list = within(search.closest('div')!);
  fireEvent.change(search, { target: { value: 'bola' } });
  expect(list.queryByLabelText('Ada Obi')).toBeNull();
  fireEvent.click(list.getByLabelText('Bola Ade'));
  expect(latest?.access.allowedStudents).toEqual(['s2']);
  expect(list.getByText('1 selected')).toBeTruthy();
  fireEvent.change(search, { target: { value: 'zz' } });
  expect(list.getByText('No matches')).toBeTruthy();
});
