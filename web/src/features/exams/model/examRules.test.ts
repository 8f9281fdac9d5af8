import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { openPageDb } from '@test/support/hookHarness';
import { checkAssessmentUnique } from './assessmentRules';
import { calendarEntry } from './calendarEntry';
import {
  clampBriefingWait,
  cleanExamSettings,
  DEFAULT_EXAM_SETTINGS,
  settingsWithDefaults,
} from './examSettings';
import {
  isDuplicatePaperName,
  minutesOf,
  newPaperProblem,
  PARTIAL_SCHEDULE_TEXT,
  secondsOf,
  typedMinutes,
} from './paperRules';

describe('checkAssessmentUnique over the stored assessments', () => {
  let bridge: SqlBridge;
  beforeAll(async () => {
    bridge = await openPageDb();
    await DB.bulkPut(
      'exams',
      [
        { id: 'e1', name: 'Term Test', sessionId: 's1', termId: 't1', cassId: null },
        { id: 'e2', name: 'Mid-Term Test', sessionId: 's1', termId: 't1', cassId: 'c1' },
      ] as never,
      { queue: false },
    );
  });
  afterAll(async () => {
    await bridge?.stop();
  });

  it.each([
    [
      ' term test',
      't1',
      null,
      null,
      'An assessment named "term test" already exists in this term.',
    ],
    ['Term Test', 't2', null, null, null],
    ['Term Test', 't1', null, 'e1', null],
    [
      'Quiz',
      't1',
      'c1',
      null,
      'This CASS component is already linked to "Mid-Term Test". Each CASS component can only be assigned to one assessment.',
    ],
    ['Quiz', 't1', 'c1', 'e2', null],
  ])('%j in %s with component %s (own id %s)', async (name, termId, cassId, own, expected) => {
    expect(await checkAssessmentUnique({ name, termId, cassId }, own)).toBe(expected);
  });
});

describe('exam settings', () => {
  it('takes missing groups whole from the defaults and keeps a stored group as stored', () => {
    const grading = { releaseMode: 'SCHEDULED', passMark: 70 };
    const settings = settingsWithDefaults({ grading });
    expect(settings.grading).toEqual(grading);
    for (const group of ['timing', 'access', 'behavior', 'security', 'monitoring'] as const)
      expect(settings[group]).toEqual(DEFAULT_EXAM_SETTINGS[group]);
    expect(settingsWithDefaults(null)).toEqual(DEFAULT_EXAM_SETTINGS);
  });

  it.each([
    [2000, 1800],
    [-5, 0],
    ['90', 90],
    ['x', 0],
  ])('keeps a briefing wait of %j as %j', (typed, kept) => {
    expect(clampBriefingWait(typed)).toBe(kept);
  });

  it('sends access lists as ids and drops every type name', () => {
    const cleaned = cleanExamSettings({
      __typename: 'ExamSettings',
      access: {
        __typename: 'Access',
        allowedStudents: [{ id: 'a', __typename: 'Student' }, '', 'b'],
        allowedClasses: [{ id: 'c' }],
        excludedStudents: [],
        maxAttempts: 2,
      },
      timing: { __typename: 'Timing', durationMode: 'FIXED' },
    });
    expect(cleaned).toEqual({
      access: {
        allowedStudents: ['a', 'b'],
        allowedClasses: ['c'],
        excludedStudents: [],
        maxAttempts: 2,
      },
      timing: { durationMode: 'FIXED' },
    });
    expect(JSON.stringify(cleaned)).not.toContain('__typename');
  });
});

describe('calendar entries written offline', () => {
  it('files an assessment and a paper alike, the paper with its times', () => {
    const exam = calendarEntry({
      owner: 'Exam',
      ownerId: 'local_5',
      schoolId: 'sch',
      title: 'Term Test',
      termId: 't1',
      date: '2026-03-04',
      now: () => 5,
    });
    expect(exam).toMatchObject({
      id: 'local_event_5',
      category: 'ASSESSMENT',
      type: 'EXAM',
      description: 'Assessment window for Term Test',
      startDate: '2026-03-04T00:00:00.000Z',
      endDate: '2026-03-04T00:00:00.000Z',
      ref: { id: 'local_5', model: 'Exam' },
      createdBy: { id: 'sch', model: 'School' },
    });
    expect(exam).not.toHaveProperty('startTime');
    const paper = calendarEntry({
      owner: 'ExamType',
      ownerId: 'local_6',
      schoolId: 'sch',
      title: 'Paper 2',
      termId: 't1',
      date: '2026-03-04',
      startTime: '09:00',
      endTime: '10:30',
      now: () => 6,
    });
    expect(paper).toMatchObject({ category: 'ASSESSMENT', createdBy: { model: 'School' } });
    expect(new Date(paper.startTime!).getHours()).toBe(9);
    expect(new Date(paper.endTime!).getMinutes()).toBe(30);
  });
});

describe('paper rules', () => {
  it('shows seconds as minutes and stores typed minutes as seconds', () => {
    expect(minutesOf(3600)).toBe(60);
    expect(minutesOf(null)).toBeNull();
    expect(secondsOf(typedMinutes('75'))).toBe(4500);
    expect(secondsOf(typedMinutes(''))).toBeNull();
  });

  it('finds a taken name whatever its case and spaces, but not the paper itself', () => {
    const papers = [{ id: 'p1', type: 'Paper 2' }];
    expect(isDuplicatePaperName(' paper 2', papers)).toBe(true);
    expect(isDuplicatePaperName('Paper 2', papers, 'p1')).toBe(false);
    expect(isDuplicatePaperName('Paper 3', papers)).toBe(false);
  });

  it.each([
    [{ type: '', minutes: null, schedule: ['', '', ''] }, 'Type name cannot be empty'],
    [{ type: 'P', minutes: 0, schedule: ['', '', ''] }, 'Time allowed must be a positive number'],
    [
      { type: 'P', minutes: Number.NaN, schedule: ['', '', ''] },
      'Time allowed must be a positive number',
    ],
    [
      { type: 'P', minutes: 40, schedule: ['2026-03-04', '09:00', ''] },
      PARTIAL_SCHEDULE_TEXT.slice(0, -1),
    ],
    [
      { type: 'P', minutes: 40, schedule: ['2026-03-04', '9', '10:00'] },
      'Start time and end time must be valid times',
    ],
    [{ type: 'P', minutes: 40, schedule: ['2026-03-04', '09:00', '10:00'] }, null],
    [{ type: 'P', minutes: null, schedule: ['', '', ''] }, null],
  ])('refuses a new paper %j with %j', (c, expected) => {
    const [date, startTime, endTime] = c.schedule;
    expect(
      newPaperProblem({ type: c.type, minutes: c.minutes, schedule: { date, startTime, endTime } }),
    ).toBe(expected);
  });
});
