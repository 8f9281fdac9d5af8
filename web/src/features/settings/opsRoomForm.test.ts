import { describe, expect, it } from 'vitest';
import {
  hasEdits,
  kindHint,
  timesInput,
  timingFields,
  type OpsKindSettings,
  type OpsRoomSettings,
} from './opsRoomForm';

const KIND: OpsKindSettings = {
  kind: 'REPAIR',
  label: 'Repair open',
  about: 'A repair is still open.',
  group: 'OPERATIONS',
  dueFrom: 'The request is made',
  fixedWhen: 'The job is marked done.',
  unit: 'HOURS',
  maxValue: 72,
  enabled: true,
  dueFixed: null,
  dueAfter: 4,
  escalateAfter: 8,
  adminAfter: 24,
  nextInLine: null,
};

describe('the Control Room form', () => {
  it('labels the waits in the kind unit, telling nobody else without a next in line', () => {
    expect(timingFields(KIND).map((f) => f.label)).toEqual([
      'Deadline: hours after The request is made',
      'Then tell nobody else after (hours)',
      'Then tell the admin after (hours)',
    ]);
    const fixed = {
      ...KIND,
      dueFixed: '09:30',
      nextInLine: 'Operations lead',
      unit: 'DAYS' as const,
    };
    expect(timingFields(fixed).map((f) => f.key)).toEqual(['escalateAfter', 'adminAfter']);
    expect(timingFields(fixed)[0].label).toBe('Then tell operations lead after (days)');
  });

  it('says when a kind closes, and a fixed deadline in words', () => {
    expect(kindHint(KIND)).toBe('A repair is still open. Closes when the job is marked done.');
    expect(kindHint({ ...KIND, dueFixed: '09:30' })).toBe(
      'A repair is still open. Closes when the job is marked done. Deadline: The request is made.',
    );
  });

  it('sends only the edited waits of edited kinds, as whole numbers within bounds', () => {
    const settings: OpsRoomSettings = {
      enabled: true,
      lastRunAt: null,
      kinds: [KIND, { ...KIND, kind: 'OTHER' }, { ...KIND, kind: 'UNTOUCHED' }],
    };
    const edits = {
      REPAIR: { dueAfter: '500', adminAfter: 'soon' },
      OTHER: { escalateAfter: ' 2.6 ' },
      UNTOUCHED: {},
    };
    expect(hasEdits(edits)).toBe(true);
    expect(hasEdits({ UNTOUCHED: {} })).toBe(false);
    expect(timesInput(settings, edits)).toEqual([
      { kind: 'REPAIR', dueAfter: 72, adminAfter: 24 },
      { kind: 'OTHER', escalateAfter: 3 },
    ]);
  });
});
