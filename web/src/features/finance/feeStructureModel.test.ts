import { describe, expect, it } from 'vitest';
import {
  ALL_CLASSES,
  addClassColumn,
  addRow,
  columnTotal,
  gridOf,
  gridProblem,
  removeClassColumn,
  renameRow,
  saveInput,
  savedText,
  setCell,
} from './feeStructureModel';

const JSS1 = 'c1';

describe('the fee structure grid', () => {
  it('starts a structure without lines from the fee types, one empty row each, in order', () => {
    const grid = gridOf({ defaults: [], classOverrides: [] }, ['Tuition', 'Uniform', 'Bus']);
    expect(grid.rows.map((r) => r.name)).toEqual(['Tuition', 'Uniform', 'Bus']);
    expect(grid.amounts[ALL_CLASSES]).toEqual({});
  });

  it('builds one row per name without regard to capitals, each column under its rows', () => {
    const grid = gridOf(
      {
        defaults: [
          { name: 'Tuition', amount: 50000 },
          { name: 'Uniform', amount: 10000 },
        ],
        classOverrides: [
          {
            classId: JSS1,
            items: [
              { name: 'TUITION', amount: 60000 },
              { name: 'Lab', amount: 5 },
            ],
          },
        ],
        dueDate: '2026-01-09T00:00:00.000Z',
      },
      ['Ignored'],
    );
    expect(grid.rows.map((r) => r.name)).toEqual(['Tuition', 'Uniform', 'Lab']);
    expect(grid.amounts[JSS1]).toEqual({ 'row-1': '60000', 'row-3': '5' });
    expect(grid.classColumns).toEqual([JSS1]);
    expect(grid.dueDate).toBe('2026-01-09');
  });

  it('copies the all-classes amounts into a new class column; an emptied cell bills 0 there only', () => {
    let grid = gridOf(
      {
        defaults: [
          { name: 'Tuition', amount: 50000 },
          { name: 'Uniform', amount: 10000 },
        ],
      },
      [],
    );
    grid = addClassColumn(grid, JSS1);
    expect(grid.amounts[JSS1]).toEqual(grid.amounts[ALL_CLASSES]);
    grid = setCell(grid, JSS1, 'row-2', '');
    grid = { ...grid, dueDate: '2026-01-09' };
    expect(columnTotal(grid, ALL_CLASSES)).toBe(60000);
    expect(columnTotal(grid, JSS1)).toBe(50000);
    expect(saveInput(grid, 't2', true)).toEqual({
      term: 't2',
      defaults: [
        { name: 'Tuition', amount: 50000 },
        { name: 'Uniform', amount: 10000 },
      ],
      classOverrides: [
        {
          classId: JSS1,
          items: [
            { name: 'Tuition', amount: 50000 },
            { name: 'Uniform', amount: 0 },
          ],
        },
      ],
      dueDate: '2026-01-09T00:00:00.000Z',
      apply: true,
    });
    expect(removeClassColumn(grid, JSS1).classColumns).toEqual([]);
  });

  it('counts empty and non-numeric cells as 0 and leaves unnamed rows out of a save', () => {
    let grid = addRow(gridOf({ defaults: [{ name: 'Tuition', amount: 100 }] }, []));
    grid = setCell(grid, ALL_CLASSES, 'row-2', '25');
    expect(columnTotal(grid, ALL_CLASSES)).toBe(125);
    grid = setCell(grid, ALL_CLASSES, 'row-1', 'abc');
    expect(columnTotal(grid, ALL_CLASSES)).toBe(25);
    expect(saveInput(grid, 't', false).defaults).toEqual([{ name: 'Tuition', amount: 0 }]);
  });

  it.each([
    [['Uniform', 'uniform '], 'Two fee lines have the same name.'],
    [['Tuition', 'Uniform'], null],
    [['', ' '], null],
  ])('names %j: %s', (names, problem) => {
    let grid = gridOf(null, names);
    grid = renameRow(grid, 'row-1', names[0]);
    expect(gridProblem(grid)).toBe(problem);
  });

  it.each([
    [null, "Fee structure saved. Students' bills are unchanged until you apply it."],
    [{ created: 11, updated: 0, adjusted: 1 }, 'Fees applied: 11 billed, 1 left as adjusted.'],
    [{ created: 0, updated: 2, adjusted: 0 }, 'Fees applied: 2 updated.'],
    [
      { created: 0, updated: 0, adjusted: 0, unchanged: 12 },
      'Fees applied. Nothing needed changing.',
    ],
  ])('a save answering %j reads "%s"', (applied, text) => {
    expect(savedText(applied)).toBe(text);
  });
});
