// @vitest-environment page
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { utcDayKey } from '@tvh/common/dates/utcDays';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { accountabilityCsv } from './accountabilityCsv';
import { rateTone } from './lessonText';
import { StaffAccountabilityPage } from './StaffAccountabilityPage';

const suite = devserverSuite();
afterEach(() => cleanup());

const DAY_MS = 86_400_000;

/** The server's clock on the coming Wednesday at 10:00 UTC; its day key. */
async function onWednesday(): Promise<string> {
  const now = new Date();
  const wed = new Date(now.getTime() + ((3 - now.getUTCDay() + 7) % 7) * DAY_MS);
  wed.setUTCHours(10, 0, 0, 0);
  await suite.server.control('POST', '/clock', { dateSkewMs: wed.getTime() - Date.now() });
  return utcDayKey(wed);
}

async function school(day: string) {
  const seeded = await suite.server.seed({
    teachers: [
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
      { email: 'tunde@school.test', firstName: 'Tunde', lastName: 'Bello' },
      { email: 'ngozi@school.test', firstName: 'Ngozi', lastName: 'Uche' },
      { email: 'musa@school.test', firstName: 'Musa', lastName: 'Sani' },
      { email: 'kemi@school.test', firstName: 'Kemi', lastName: 'Ade' },
    ],
    records: { subjects: [{ name: 'Maths' }] },
  });
  const [ada, tunde, ngozi, musa, kemi] = seeded.teachers.map((t) => t.id);
  const maths = seeded.records.subjects[0];
  const lesson = (teacher: string, period: number, status: string, extra = {}) => ({
    teacher,
    subject: maths,
    date: `${day}T00:00:00.000Z`,
    period,
    timeStart: `0${7 + period}:00`,
    timeEnd: `0${7 + period}:40`,
    status,
    late: false,
    ...extra,
  });
  await suite.server.control('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      period_attendance: [
        lesson(ada, 1, 'MISSED', {
          excuse: { reason: 'Taken ill', status: 'PENDING', requestedAt: `${day}T09:00:00.000Z` },
        }),
        lesson(tunde, 1, 'PRESENT', { late: true, evidence: { methods: ['QR'] } }),
        lesson(ngozi, 1, 'PRESENT', { evidence: { methods: ['SELF'] } }),
        lesson(musa, 1, 'PRESENT', {
          evidence: { methods: ['GEOFENCE_DEVICE'], distanceM: 40 },
          repConfirmation: { answer: 'NO' },
          checkInAttempts: [
            { at: `${day}T08:01:00.000Z`, failed: true, distanceM: 900 },
            { at: `${day}T08:02:00.000Z`, failed: true, distanceM: 850 },
          ],
        }),
        lesson(kemi, 1, 'PRESENT', { evidence: { methods: ['GEOFENCE_DEVICE'] } }),
        lesson(kemi, 2, 'SCHEDULED'),
      ],
      staff_duties: [
        {
          staff: tunde,
          title: 'Gate duty',
          location: 'Main gate',
          date: `${day}T00:00:00.000Z`,
          startTime: '07:00',
          endTime: '08:00',
          status: 'MISSED',
        },
      ],
    },
  });
  return seeded;
}

const rowOf = (text: string) => screen.getAllByText(text)[0].closest('tr')!;

describe('staff accountability', { timeout: 120_000 }, () => {
  it('today: tiles, what needs attention, proof badges, excusing a lesson', async () => {
    const day = await onWednesday();
    const s = await school(day);
    const channel = mountServerPage(suite, s.school.token, <StaffAccountabilityPage />);
    await until(shows('lessons taken so far'));
    expect(screen.getByRole('group', { name: 'lessons taken so far' }).textContent).toBe(
      '4/5lessons taken so far',
    );
    expect(screen.getByRole('group', { name: 'duties done · 1 missed' }).textContent).toBe(
      '0/1duties done · 1 missed',
    );
    const lessons = within(screen.getAllByRole('table')[0]);
    const teachers = lessons
      .getAllByRole('row')
      .slice(1)
      .map((r) => r.children[1].textContent);
    expect(teachers).toEqual(['Ada Obi', 'Tunde Bello', 'Ngozi Uche', 'Musa Sani']);
    expect(within(rowOf('Tunde Bello')).getByText('Present · late')).toBeTruthy();
    expect(rowOf('Ngozi Uche').textContent).toContain('Self-reported');
    const musa = rowOf('Musa Sani').textContent;
    expect(musa).toContain("Rep: didn't come");
    expect(musa).toContain('2 refused attempt(s)');
    expect(musa).toContain('40 m from school');
    expect(screen.getByText('Gate duty · Main gate')).toBeTruthy();

    fireEvent.change(screen.getByLabelText('Show'), { target: { value: 'all' } });
    await until(shows('Kemi Ade'));
    expect(rowOf('Kemi Ade').textContent).toContain('Unconfirmed');
    expect(
      within(screen.getAllByText('Kemi Ade')[1].closest('tr')!).getByText('Upcoming'),
    ).toBeTruthy();

    fireEvent.click(screen.getByRole('tab', { name: 'Excuses' }));
    await until(shows('“Taken ill”'));
    fireEvent.click(screen.getByRole('button', { name: 'Excuse it' }));
    await until(() => channel.messages.includes('success: Lesson excused.'));
    await until(shows('No excuses waiting.'));
  });

  it('an answer without a day says there are no lessons at the weekend', async () => {
    const day = await onWednesday();
    const s = await school(day);
    const saturday = Date.parse(`${day}T10:00:00.000Z`) + 3 * DAY_MS;
    await suite.server.control('POST', '/clock', { dateSkewMs: saturday - Date.now() });
    mountServerPage(suite, s.school.token, <StaffAccountabilityPage />);
    await until(shows('No lessons at the weekend.'));
  });

  it('phones: approving a new phone', async () => {
    const day = await onWednesday();
    const s = await school(day);
    const ada = s.teachers[0].id;
    await suite.server.control('POST', '/phone/check-in-device', { staffId: ada, deviceId: 'a' });
    await suite.server.control('POST', '/phone/check-in-device', { staffId: ada, deviceId: 'b' });
    const channel = mountServerPage(suite, s.school.token, <StaffAccountabilityPage />);
    fireEvent.click(screen.getByRole('tab', { name: 'Phones' }));
    await until(shows('Tried a new phone'));
    fireEvent.click(screen.getByRole('button', { name: 'Approve new phone' }));
    await until(() => channel.messages.includes('success: New phone approved.'));
    await until(shows('No new phones waiting.'));
  });

  it('report: rates, duties, flagged people first; the delegated screen', async () => {
    const day = await onWednesday();
    const s = await school(day);
    mountServerPage(suite, s.school.token, <StaffAccountabilityPage />);
    fireEvent.click(screen.getByRole('tab', { name: 'Report' }));
    fireEvent.change(screen.getByLabelText('To'), { target: { value: day } });
    fireEvent.click(screen.getByRole('button', { name: 'Show' }));
    await until(shows('People with flags are listed first.'));
    const names = screen
      .getAllByRole('row')
      .slice(1)
      .map((r) => r.children[0].textContent);
    expect(names[0]).toBe('Ada Obi');
    expect(rowOf('Ada Obi').textContent).toContain('Took 0% of lessons');
    expect(rowOf('Tunde Bello').children[7].textContent).toBe('0/1');
    expect(rowOf('Kemi Ade').children[2].textContent).toBe('100%');
    expect(screen.getByRole('button', { name: 'Download CSV' })).toBeTruthy();
    cleanup();

    await suite.server.control('POST', '/edit', {
      store: 'teachers',
      id: s.teachers[1].id,
      set: { permissions: ['MONITOR_ATTENDANCE'] },
    });
    mountServerPage(suite, s.teachers[1].token, <StaffAccountabilityPage adminTabs={false} />);
    expect(screen.getAllByRole('tab').map((t) => t.textContent)).toEqual([
      'Today',
      'Excuses',
      'Report',
    ]);
    await until(shows('lessons taken so far'));
    cleanup();
    mountServerPage(suite, s.teachers[2].token, <StaffAccountabilityPage adminTabs={false} />);
    await until(shows('You do not have permission to do this.'));
    await act(() => Promise.resolve());
  });
});

describe('report figures', () => {
  it.each([
    [92, 'ok'],
    [90, 'ok'],
    [80, 'warn'],
    [75, 'warn'],
    [74.9, 'bad'],
    [60, 'bad'],
  ])('a rate of %s is %s', (rate, tone) => {
    expect(rateTone(rate)).toBe(tone);
  });

  it('the CSV keeps a missing rate empty, doubles quotes in flags and joins them with " | "', () => {
    const text = accountabilityCsv([
      {
        staff: { id: 'a', firstName: 'Ada', lastName: 'Obi' },
        lessons: 4,
        present: 3,
        late: 1,
        missed: 1,
        excused: 0,
        disputed: 0,
        attendanceRate: null,
        duties: 4,
        dutiesDone: 3,
        dutiesVerified: 2,
        dutiesMissed: 1,
        flags: [
          { code: 'A', message: 'Said "on leave"' },
          { code: 'B', message: 'Missed 1 duty' },
        ],
      },
    ]);
    const [header, line] = text.split('\r\n');
    expect(header).toBe(
      'Staff,Lessons,Present,Late,Missed,Excused,Disputed,Attendance %,Duties,Duties done,Duties confirmed,Duties missed,Flags',
    );
    expect(line).toBe('Ada Obi,4,3,1,1,0,0,,4,3,2,1,"Said ""on leave"" | Missed 1 duty"');
  });
});
