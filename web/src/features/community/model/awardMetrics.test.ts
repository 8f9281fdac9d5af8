import { describe, expect, it } from 'vitest';
import { candidateDetail, metricOf, METRICS, rankingRole } from './awardMetrics';

const SUBJECT = 'c0ffee000000000000000001';

describe('the metric of an award', () => {
  it.each([
    [{ title: 'Early Bird of the Term' }, 'punctuality'],
    [{ title: 'Most Regular Attender' }, 'attendance'],
    [{ title: 'Best in Chemistry', criteria: { subject: SUBJECT } }, 'subject_average'],
    [
      { title: 'Best in Chemistry', criteria: { subject: { id: SUBJECT, name: 'Chem' } } },
      'subject_average',
    ],
    [{ title: 'Best in Chemistry' }, null],
    [{ title: 'Star Performer' }, 'overall_average'],
    [{ title: 'Good Citizenship' }, 'behavior'],
    [{ title: 'Kindness' }, null],
    // Catalogue order decides between keywords of two metrics.
    [{ title: 'Attendance and Punctuality' }, 'punctuality'],
    // "Based on" counts as much as the title; without a subject it falls to the overall average.
    [{ title: 'Kindness', criteria: { basedOn: 'Subject Average' } }, 'overall_average'],
    [{ title: '', criteria: { basedOn: '  ' } }, null],
  ])('%j → %s', (award, key) => {
    expect(metricOf(award)?.key ?? null).toBe(key);
  });

  it('ranks among a role the metric supports, else among nobody', () => {
    const behaviour = METRICS.find((m) => m.key === 'behavior')!;
    const punctual = METRICS.find((m) => m.key === 'punctuality')!;
    const staffAward = { applicableTo: ['PARENT', 'TEACHER', 'STUDENT'] };
    expect(rankingRole(behaviour, staffAward, 'TEACHER')).toBeNull();
    expect(rankingRole(behaviour, staffAward)).toBe('STUDENT');
    expect(rankingRole(punctual, staffAward)).toBe('TEACHER');
    expect(rankingRole(punctual, { applicableTo: ['PARENT'] })).toBeNull();
    expect(rankingRole(null, staffAward, 'STUDENT')).toBeNull();
  });

  it.each([
    ['attendance', 87.5, 8, '87.5% attendance rate over 8 records'],
    ['punctuality', 100, 1, '100% on-time rate over 1 record'],
    ['behavior', 85, 1, '85 pts, 1 incident'],
    ['behavior', 100, 0, '100 pts, 0 incidents'],
  ])('%s %d over %d reads "%s"', (key, score, sample, text) => {
    expect(candidateDetail(METRICS.find((m) => m.key === key)!, score, sample)).toBe(text);
  });
});
