import { describe, expect, it } from 'vitest';
import { CONTINUITY_CHECKLIST } from '@tvh/common/config/continuity';
import {
  builtInLine,
  editItem,
  itemToSend,
  newItem,
  type ChecklistItem,
} from './continuityItemsForm';

const item = (id: string, kind: ChecklistItem['kind'], order = 0): ChecklistItem => ({
  id,
  kind,
  phase: 'DURING',
  label: `Item ${id}`,
  order,
});

describe('continuity checklist items', () => {
  it('lists the built-in items of a kind with a full stop', () => {
    const power = CONTINUITY_CHECKLIST.filter((i) => i.kind === 'POWER');
    expect(builtInLine('POWER')).toBe(`TVH's items: ${power.map((i) => i.label).join('; ')}.`);
    expect(builtInLine('POWER')).toMatch(/; Check the Sync Centre for changes waiting to send\.$/);
  });

  it("orders a new item after the school's items of its kind", () => {
    const items = [item('a', 'POWER'), item('b', 'POWER', 1), item('c', 'INTERNET')];
    expect(newItem('POWER', items)).toEqual({
      id: null,
      kind: 'POWER',
      phase: 'DURING',
      label: '',
      order: '2',
    });
    expect(newItem('DEVICE', items).order).toBe('0');
  });

  it.each([
    ['3', 3],
    [' 1.5 ', 1.5],
    ['', 0],
    ['first', 0],
  ])('sends the order "%s" as %s, the label trimmed', (order, sent) => {
    const form = { ...editItem(item('a', 'OTHER')), label: '  Ring the caretaker ', order };
    expect(itemToSend(form)).toEqual({
      id: 'a',
      kind: 'OTHER',
      phase: 'DURING',
      label: 'Ring the caretaker',
      order: sent,
    });
  });
});
