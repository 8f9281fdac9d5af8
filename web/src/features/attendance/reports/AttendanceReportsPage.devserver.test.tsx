// @vitest-environment page
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { catchDownloads } from '@test/support/caughtDownloads';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { displayName } from '@tvh/common/naming/personName';
import { devserverSuite } from '@test/support/devserverSuite';
import { FakeTimers } from '@test/support/fakeTimers';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { parseDateFieldText } from '@/ui/dates/dateFieldText';
import { AttendanceReportsPage } from './AttendanceReportsPage';

const queued = catchDownloads();

const suite = devserverSuite();
afterEach(() => {
  cleanup();
});

const DAY = localDayKey();
const DAY_MS = 86_400_000;
const dayBefore = (n: number) => localDayKey(new Date(Date.now() - n * DAY_MS));
const midnight = (day: string) => `${day}T00:00:00.000Z`;

/** A school with one class of students named by the list, in that order. */
async function school(names: string[], permissions: string[] = []) {
  const seeded = await suite.server.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', permissions }],
    records: { classes: [{ name: 'JSS 1' }] },
  });
  const add = (records: Record<string, unknown[]>) =>
    suite.server.control<{ records: Record<string, string[]> }>('POST', '/seed', {
      schoolId: seeded.school.id,
      records,
    });
  const section = (
    await add({ class_sections: [{ class: seeded.records.classes[0], section: 'A' }] })
  ).records.class_sections[0];
  const students = (
    await add({
      students: names.map((firstName, i) => ({
        firstName,
        lastName: 'Eze',
        studentId: `S-${i + 1}`,
        class: section,
      })),
    })
  ).records.students;
  return { ...seeded, students, add };
}

const mark = (student: string, day: string, status: string, source = 'TEACHER') => ({
  student,
  date: midnight(day),
  status,
  source,
});

/** The blob's bytes, read the way jsdom can. */
const bytesOf = (blob: Blob) =>
  new Promise<Uint8Array>((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error);
    reader.readAsArrayBuffer(blob);
  });

const tile = (caption: string) => screen.getByRole('group', { name: caption }).textContent;
const cellsOf = (rowText: string) =>
  within(screen.getByText(rowText).closest('tr')!)
    .getAllByRole('cell')
    .map((c) => c.textContent);

describe('attendance reports', { timeout: 120_000 }, () => {
  it("shows today's tiles and sources, and re-reads every minute only while shown", async () => {
    const names = Array.from({ length: 44 }, (_, i) => `Pupil${String(i).padStart(2, '0')}`);
    const s = await school(names);
    await s.add({
      attendance: [
        ...s.students.slice(0, 12).map((id) => mark(id, DAY, 'PRESENT')),
        ...s.students.slice(12, 42).map((id) => mark(id, DAY, 'PRESENT', 'GATE_QR')),
        mark(s.students[42], DAY, 'ABSENT', 'ADMIN_OVERRIDE'),
      ],
    });
    const timers = new FakeTimers();
    mountServerPage(suite, s.school.token, <AttendanceReportsPage timers={timers} />);
    await until(shows('Marked by: Class register 12 · Gate scan 30'));
    expect(tile('present')).toBe('42/44present');
    expect(tile('absent')).toBe('1absent');
    expect(tile('not marked yet')).toBe('1not marked yet');
    expect(cellsOf('JSS 1 A')).toEqual(['JSS 1 A', '44', '42', '0', '1', '0', '1']);

    const reads = async () => (await suite.server.requests('AttendanceDailySummary')).length;
    const before = await reads();
    await act(() => timers.advance(60_000));
    await until(async () => (await reads()) === before + 1);

    fireEvent.click(screen.getByRole('tab', { name: 'Gate log' }));
    await act(() => timers.advance(180_000));
    await act(() => new Promise((r) => setTimeout(r, 300)));
    expect(await reads()).toBe(before + 1);
  });

  it('register: refuses an inverted range without asking, reads one day, shows runs and writes the CSV', async () => {
    const s = await school(['Chi', 'Emeka', 'Ife', '=SUM(A1)']);
    const [chi, emeka, ife] = s.students;
    await s.add({
      attendance: [
        mark(emeka, dayBefore(2), 'PRESENT'),
        mark(emeka, dayBefore(1), 'ABSENT'),
        mark(emeka, DAY, 'ABSENT'),
        mark(ife, dayBefore(2), 'ABSENT'),
        mark(ife, dayBefore(1), 'ABSENT'),
        mark(ife, DAY, 'ABSENT'),
        mark(chi, DAY, 'PRESENT'),
      ],
    });
    mountServerPage(suite, s.school.token, <AttendanceReportsPage />);
    fireEvent.click(screen.getByRole('tab', { name: 'Register' }));
    await until(shows('Chi Eze'));
    expect(cellsOf('Chi Eze').slice(-3)).toEqual(['1', '100%', '']);
    expect(cellsOf('Emeka Eze').at(-1)).toBe('2');
    expect(screen.getByText('Emeka Eze').closest('tr')!.lastElementChild!.innerHTML).not.toContain(
      'class',
    );
    const run3 = screen.getByText('Ife Eze').closest('tr')!.lastElementChild!.firstElementChild!;
    expect([run3.textContent, run3.className]).toEqual(['3', expect.stringMatching(/bad/)]);
    const formulaName = displayName({ firstName: '=SUM(A1)', lastName: 'Eze', studentId: 'S-4' });
    expect(formulaName.startsWith('=')).toBe(true);
    expect(cellsOf(formulaName).slice(-2)).toEqual(['—', '']);

    fireEvent.click(screen.getByRole('button', { name: 'Download CSV' }));
    expect(queued).toHaveLength(1);
    // The field shows the day first; the file is named by the day key it stands for.
    const from = parseDateFieldText(
      'date',
      (screen.getByLabelText('From') as HTMLInputElement).value,
    );
    expect(queued[0].fileName).toBe(`attendance-${from}-to-${DAY}.csv`);
    const bytes = await bytesOf(queued[0].blob!);
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const lines = new TextDecoder().decode(bytes.slice(3)).split('\r\n');
    expect(lines[0]).toBe(
      'Student,Student ID,Class,Days present,Days late,Days absent,Days excused,School days,Attendance %,Absent in a row',
    );
    expect(lines).toContain(`'${formulaName},S-4,JSS 1 A,0,0,0,0,0,,0`);

    fireEvent.change(screen.getByLabelText('To'), { target: { value: dayBefore(1) } });
    await until(async () => (await suite.server.requests('AttendanceRegisterReport')).length > 1);
    await act(() => new Promise((r) => setTimeout(r, 300)));
    await suite.server.control('DELETE', '/requests');
    fireEvent.change(screen.getByLabelText('From'), { target: { value: DAY } });
    await until(shows('Choose a start date on or before the end date.'));
    await act(() => new Promise((r) => setTimeout(r, 300)));
    expect(await suite.server.requests('AttendanceRegisterReport')).toEqual([]);

    fireEvent.change(screen.getByLabelText('To'), { target: { value: DAY } });
    await until(async () => (await suite.server.requests('AttendanceRegisterReport')).length > 0);
    const [asked] = await suite.server.requests('AttendanceRegisterReport');
    expect(asked.variables).toMatchObject({ from: midnight(DAY), to: midnight(DAY) });
    await until(() => cellsOf('Ife Eze').at(-1) === '1');
  });

  it('gate log names a removed student; SMS shows a failure with its error', async () => {
    const s = await school(['Chi']);
    await suite.server.control('POST', '/gate-scan', { student: s.students[0] });
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: s.students[0],
      delete: true,
    });
    await suite.server.control('POST', '/sms/sent', {
      school: s.school.id,
      status: 'FAILED',
      error: 'Number not reachable',
      studentName: 'Chi Eze',
      kind: 'CONSECUTIVE_ABSENCE',
    });
    mountServerPage(suite, s.school.token, <AttendanceReportsPage />);
    fireEvent.click(screen.getByRole('tab', { name: 'Gate log' }));
    await until(shows('Removed student'));
    expect(cellsOf('Removed student').slice(3)).toEqual(['In', 'Gate scan']);
    fireEvent.click(screen.getByRole('tab', { name: 'SMS' }));
    await until(shows('Absent several days'));
    expect(cellsOf('Absent several days').at(-1)).toBe('FailedNumber not reachable');
  });

  it('delegated: the reports screen has no SMS tab, the gate screen only the gate log', async () => {
    const s = await school(['Chi'], ['MONITOR_ATTENDANCE']);
    mountServerPage(suite, s.teachers[0].token, <AttendanceReportsPage adminTabs={false} />);
    expect(screen.getAllByRole('tab').map((t) => t.textContent)).toEqual([
      'Today',
      'Register',
      'Absent in a row',
      'Gate log',
    ]);
    await until(shows('present'));
    cleanup();
    mountServerPage(
      suite,
      s.teachers[0].token,
      <AttendanceReportsPage adminTabs={false} only={['gate']} />,
    );
    expect(screen.getAllByRole('tab').map((t) => t.textContent)).toEqual(['Gate log']);
    await until(shows('No cards were scanned on this day.'));
  });
});
