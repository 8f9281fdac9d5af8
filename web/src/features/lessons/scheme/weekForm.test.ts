import { describe, expect, it } from 'vitest';
import { normaliseWeek } from './schemeModel';
import { formOf, hasUnsavedChanges, localWeekOf, weekSaveOf, type WeekForm } from './weekForm';

const ratio = { id: 't1', title: 'Ratio', objective: 'Compare', status: 'APPROVED' };
const form = (over: Partial<WeekForm> = {}): WeekForm => ({
  rows: [{ strand: '', topic: null }],
  objective: '',
  activities: '',
  resources: [],
  status: 'EMPTY',
  ...over,
});

describe('a week save', () => {
  it.each([
    [
      '"Empty" with a topic is a draft',
      form({ rows: [{ strand: '', topic: ratio }] }),
      { status: 'DRAFT', topic: 't1', topics: [{ strand: null, topic: 't1' }] },
    ],
    [
      'only the second strand row has a topic',
      form({
        rows: [
          { strand: 'Grammar', topic: null },
          { strand: ' Reading ', topic: ratio },
        ],
      }),
      { topic: 't1', topics: [{ strand: 'Reading', topic: 't1' }] },
    ],
    [
      'a blank strand is none',
      form({ rows: [{ strand: '   ', topic: ratio }] }),
      { topics: [{ strand: null, topic: 't1' }] },
    ],
    [
      'no topic stays empty',
      form({ objective: ' Aim ' }),
      { status: 'EMPTY', topic: null, topics: [], objective: 'Aim' },
    ],
  ])('%s', (_name, f, expected) => {
    expect(weekSaveOf('w1', f, 3).input).toMatchObject({ id: 'w1', baseVersion: 3, ...expected });
  });

  it('leaves empty texts out of the input, stores them empty here, and needs a base version', () => {
    const save = weekSaveOf('w1', form({ rows: [{ strand: '', topic: ratio }] }), 3);
    expect(save.input).not.toHaveProperty('objective');
    expect(localWeekOf(save)).toEqual({
      id: 'w1',
      version: 3,
      topics: [{ strand: null, topic: ratio }],
      objective: null,
      activities: null,
      resources: [],
      status: 'DRAFT',
    });
    expect(() => weekSaveOf('w1', form(), undefined)).toThrow(
      'saveWeek: input.baseVersion is required',
    );
  });
});

describe('unsaved changes', () => {
  const opened = formOf(
    normaliseWeek({
      id: 'w1',
      weekNumber: 1,
      topics: [{ strand: null, topic: ratio }],
      resources: ['a'],
    }),
  );
  it.each([
    ['nothing changed', opened, false],
    [
      'a strand row added',
      { ...opened, rows: [...opened.rows, { strand: '', topic: null }] },
      true,
    ],
    [
      'another topic',
      { ...opened, rows: [{ strand: '', topic: { id: 't2', title: 'Area' } }] },
      true,
    ],
    ['the objective', { ...opened, objective: 'x' }, true],
    ['the resources', { ...opened, resources: ['a', 'b'] }, true],
    ['the status', { ...opened, status: 'COMPLETE' }, true],
  ])('%s', (_name, f, changed) => {
    expect(hasUnsavedChanges(opened, f)).toBe(changed);
  });
});
