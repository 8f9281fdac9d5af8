import { describe, expect, it } from 'vitest';
import { CONTINUITY_CHECKLIST, CONTINUITY_KINDS } from '../config/continuity';
import { buildIncidentChecklist, type ContinuityTemplateEntry } from './buildIncidentChecklist';

const template: ContinuityTemplateEntry[] = [
  {
    kind: 'POWER',
    items: [
      { key: 'power.generator_log', label: 'Generator log', phase: 'DURING', link: null },
      { key: 'own:fuel', label: 'Buy fuel', phase: 'DURING', kind: 'POWER', link: null },
    ],
  },
  {
    kind: 'OTHER',
    items: [
      { key: 'own:fuel', label: 'Buy fuel again', phase: 'RECOVERY' },
      { key: 'other.decide', label: 'Decide', phase: 'DURING', link: 'SYNC_CENTRE' },
    ],
  },
];

describe('buildIncidentChecklist', () => {
  it('holds the built-in counts per kind', () => {
    const counts = CONTINUITY_KINDS.map((k) => buildIncidentChecklist([k], null).length);
    expect(counts).toEqual([8, 8, 6, 5, 3]);
    expect(CONTINUITY_CHECKLIST).toHaveLength(30);
  });

  it.each([
    {
      name: 'built-in, kinds in the order ticked',
      kinds: ['STAFF_SHORTAGE', 'DEVICE'],
      tpl: null,
      taken: [],
      keys: (keys: string[]) => {
        expect(keys).toHaveLength(11);
        expect(keys.slice(0, 6).every((k) => k.startsWith('staff.'))).toBe(true);
        expect(keys.slice(6).every((k) => k.startsWith('device.'))).toBe(true);
      },
    },
    {
      name: 'both paper-register items kept, their keys differ',
      kinds: ['INTERNET', 'POWER'],
      tpl: [],
      taken: [],
      keys: (keys: string[]) => {
        expect(keys).toHaveLength(16);
        expect(keys).toContain('internet.enter_paper');
        expect(keys).toContain('power.enter_paper');
      },
    },
    {
      name: 'a stored template in its order, a taken key skipped',
      kinds: ['POWER', 'OTHER'],
      tpl: template,
      taken: [],
      keys: (keys: string[]) =>
        expect(keys).toEqual(['power.generator_log', 'own:fuel', 'other.decide']),
    },
    {
      name: 'keys already on the incident left out',
      kinds: ['DEVICE'],
      tpl: null,
      taken: ['device.which', 'device.restore'],
      keys: (keys: string[]) =>
        expect(keys).toEqual(['device.unsent', 'device.other_computer', 'device.sync_centre']),
    },
  ])('$name', ({ kinds, tpl, taken, keys }) => {
    keys(buildIncidentChecklist(kinds, tpl, taken).map((i) => i.key));
  });

  it('makes fresh, unticked items with the kind they came from', () => {
    const [first, second] = buildIncidentChecklist(['POWER'], template);
    expect(first).toEqual({
      key: 'power.generator_log',
      label: 'Generator log',
      phase: 'DURING',
      kind: 'POWER',
      link: null,
      done: false,
      doneAt: null,
      doneByName: null,
      note: null,
      changedAt: null,
    });
    expect(second.kind).toBe('POWER');
    const [decide] = buildIncidentChecklist(['OTHER'], template).filter(
      (i) => i.key === 'other.decide',
    );
    expect(decide).toMatchObject({ kind: 'OTHER', link: 'SYNC_CENTRE' });
  });
});
