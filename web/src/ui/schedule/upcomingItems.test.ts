import { describe, expect, it } from 'vitest';
import { examBanner, itemBadge, itemDetail, relativeDay, type UpcomingItem } from './upcomingItems';

const now = new Date(2026, 2, 4, 15, 30);
const at = (day: number, hour = 9) => new Date(2026, 2, day, hour).toISOString();

const paper = (id: string, day: number, examId = 'x1'): UpcomingItem => ({
  id,
  kind: 'EXAM',
  title: `Paper ${id}`,
  start: at(day),
  allDay: false,
  examId,
  examName: 'First Term Examination',
  subjects: ['Mathematics', 'English'],
});

describe('coming school items', () => {
  it.each([
    [at(4, 8), 'today'],
    [at(3), 'today'],
    [at(5, 0), 'tomorrow'],
    [at(7, 23), 'in 3 days'],
  ])('names %s as "%s"', (start, text) => {
    expect(relativeDay(start, now)).toBe(text);
  });

  it('heads the banner with the first exam and counts its papers', () => {
    const banner = examBanner(
      [
        { id: 'e', kind: 'EVENT', title: 'PTA', start: at(5) },
        paper('1', 7),
        paper('2', 9),
        paper('3', 10, 'x2'),
      ],
      now,
      'en-GB',
    );
    expect(banner?.heading).toBe('⏰ EXAMS IN 3 DAYS');
    expect(banner?.examName).toBe('First Term Examination');
    expect(banner?.papers).toBe('2 papers in the next two weeks');
    expect(banner?.firstPaper).toMatch(/^First paper Sat 7 Mar, 0?9:00 · Mathematics, English$/i);
    expect(examBanner([paper('1', 5)], now)?.heading).toBe('⏰ EXAMS TOMORROW');
    expect(examBanner([paper('1', 5)], now)?.papers).toBe('1 paper in the next two weeks');
    expect(examBanner([{ id: 'e', kind: 'EVENT', start: at(5) }], now)).toBeNull();
  });

  it('shows subjects for exams, the place for events, and the importance badge', () => {
    expect(itemDetail(paper('1', 7), 'en-GB')).toMatch(/ · Mathematics, English$/);
    const event: UpcomingItem = {
      id: 'e',
      kind: 'EVENT',
      start: at(5),
      allDay: true,
      location: 'Hall',
      importance: 'CRITICAL',
    };
    expect(itemDetail(event, 'en-GB')).toBe('Thu 5 Mar · Hall');
    expect(itemBadge(event)).toBe('Important');
    expect(itemBadge({ ...event, importance: 'HIGH' })).toBe('High');
    expect(itemBadge({ ...event, importance: 'LOW' })).toBeNull();
    expect(itemBadge(paper('1', 7))).toBe('Exam');
  });
});
