import { describe, expect, it } from 'vitest';
import { schoolDayState, schoolDayText } from './schoolDayState';

// Local dates: 7 March 2026 is a Saturday, 4 March a Wednesday.
const saturday = new Date(2026, 2, 7, 10);
const wednesday = new Date(2026, 2, 4, 10);
const twoDayHoliday = {
  id: 'h1',
  type: 'HOLIDAY',
  title: 'Mid-term break',
  startDate: '2026-03-04',
  endDate: '2026-03-05',
};

describe("today's school-day state", () => {
  it('reads an offline Saturday as the weekend whatever the events say', () => {
    const allWeek = { ...twoDayHoliday, startDate: '2026-03-01', endDate: '2026-03-10' };
    expect(schoolDayState(null, [allWeek], saturday)).toEqual({ reason: 'WEEKEND', label: null });
  });

  it('finds a stored holiday covering today, and skips deleted and other days', () => {
    expect(schoolDayState(null, [twoDayHoliday], wednesday)).toEqual({
      reason: 'HOLIDAY',
      label: 'Mid-term break',
    });
    expect(schoolDayState(null, [{ ...twoDayHoliday, _deleted: 1 }], wednesday)).toBeNull();
    const oneDay = { ...twoDayHoliday, startDate: '2026-03-03', endDate: null };
    expect(schoolDayState(null, [oneDay], wednesday)).toBeNull();
    expect(schoolDayState(null, [{ ...oneDay, startDate: '2026-03-04' }], wednesday)).toMatchObject(
      {
        reason: 'HOLIDAY',
      },
    );
  });

  it("lets the server's school day outweigh a local holiday, and keeps its closed days", () => {
    const server = { date: '2026-03-04', day: 'WEDNESDAY', isSchoolDay: true, reason: null };
    expect(schoolDayState(server, [twoDayHoliday], wednesday)).toBeNull();
    const closed = { isSchoolDay: false, reason: 'OUTSIDE_TERM', label: null, day: 'WEDNESDAY' };
    expect(schoolDayState(closed, [], wednesday)).toMatchObject({ reason: 'OUTSIDE_TERM' });
  });

  it.each([
    [{ reason: 'HOLIDAY', label: 'Easter' }, 'No classes today: Easter'],
    [{ reason: 'HOLIDAY', label: null }, "No classes today: it's a holiday"],
    [{ reason: 'OUTSIDE_TERM', label: null }, "No classes today: the term isn't running"],
    [{ reason: 'WEEKEND', label: null }, 'No classes on weekends'],
  ])('says %j as "%s"', (state, text) => {
    expect(schoolDayText(state)).toBe(text);
  });
});
