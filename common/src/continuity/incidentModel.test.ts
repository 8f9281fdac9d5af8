import { describe, expect, it } from 'vitest';
import {
  isLateEntry,
  normaliseIncident,
  recoveryItemsLeft,
  shownAsLate,
  splitDevices,
  startedIncident,
  withItem,
  withNote,
  withStatus,
  withTick,
  withUpdate,
  type ContinuityIncident,
} from './incidentModel';

const T0 = new Date('2026-03-02T09:00:00.000Z');
const later = (ms: number) => new Date(T0.getTime() + ms);
const start = (
  kinds: string[],
  extra: { title?: string; note?: string; devices?: string[] } = {},
) => normaliseIncident(startedIncident({ kinds, ...extra }, null, 'school-1', T0));

describe('a continuity incident changed on this computer', () => {
  it('starts with the devices, the status entry and the first note', () => {
    const started = startedIncident(
      {
        kinds: ['STAFF_SHORTAGE', 'DEVICE'],
        title: '  ',
        note: ' Two teachers away ',
        devices: splitDevices('Gate phone, , Office PC '),
      },
      null,
      'school-1',
      T0,
    );
    expect(started).toMatchObject({
      title: 'Staff shortage, Device problem',
      status: 'ACTIVE',
      version: 1,
      schoolId: 'school-1',
      startedByName: 'Admin',
      summary: null,
      affected: { classSections: [], staff: [], devices: ['Gate phone', 'Office PC'] },
    });
    expect(started.checklist).toHaveLength(11);
    expect(started.log.map((e) => [e.kind, e.text, e.byName, e.deviceAt])).toEqual([
      ['STATUS', 'Admin started the incident.', 'Admin', T0.toISOString()],
      ['NOTE', 'Two teachers away', 'Admin', T0.toISOString()],
    ]);
    expect(started.log[0].id).not.toBe(started.log[1].id);
    expect(startedIncident({ kinds: ['INTERNET', 'POWER'] }, null, null, T0).title).toBe(
      'No internet, Power cut',
    );
  });

  it('ticks, unticks and notes an item; a note keeps an unticked item unticked', () => {
    const incident = start(['DEVICE']);
    const ticked = normaliseIncident(
      withTick(incident, 'device.which', true, undefined, null, later(1000)),
    );
    expect(ticked.checklist[0]).toMatchObject({
      done: true,
      doneAt: later(1000).toISOString(),
      doneByName: 'Admin',
      changedAt: later(1000).toISOString(),
      note: null,
    });
    const noted = normaliseIncident(withTick(ticked, 'device.unsent', false, 'Ask Tom', null, T0));
    expect(noted.checklist[1]).toMatchObject({ done: false, doneAt: null, note: 'Ask Tom' });
    expect(noted.checklist[0].done).toBe(true);
    const cleared = withTick(noted, 'device.unsent', false, null, null, T0);
    expect(cleared.checklist[1].note).toBeNull();
    const untouchedNote = withTick(noted, 'device.unsent', true, undefined, null, T0);
    expect(untouchedNote.checklist[1].note).toBe('Ask Tom');
  });

  it('builds each change on the record given, so changes read afresh add up', () => {
    let incident = start(['DEVICE']);
    incident = normaliseIncident(withTick(incident, 'device.which', true, undefined, null, T0));
    incident = normaliseIncident(
      withTick(incident, 'device.unsent', true, undefined, null, later(10)),
    );
    expect(incident.checklist.filter((i) => i.done).map((i) => i.key)).toEqual([
      'device.which',
      'device.unsent',
    ]);
    const withBoth = normaliseIncident(withNote(incident, 'Phone dead', 'DECISION', null, T0));
    expect(withBoth.log.at(-1)).toMatchObject({
      kind: 'DECISION',
      text: 'Phone dead',
      byName: 'Admin',
    });
    const added = withItem(withBoth, 'Call IT', 'RECOVERY', null).checklist.at(-1);
    expect(added).toMatchObject({ label: 'Call IT', phase: 'RECOVERY', kind: null, done: false });
    expect(added?.key).toMatch(/^added:/);
  });

  it.each([
    { name: 'over, then closed', first: 'RECOVERING' as const },
    { name: 'closed straight from going on', first: null },
  ])('keeps the time recovery started: $name', ({ first }) => {
    let incident = start(['OTHER']);
    if (first) {
      incident = normaliseIncident(withStatus(incident, first, undefined, null, later(1000)));
      expect(incident.log.at(-1)?.text).toBe('Admin marked the incident over; recovery started.');
    }
    const closed = withStatus(incident, 'CLOSED', ' Learned a lot ', null, later(5000));
    expect(closed).toMatchObject({
      status: 'CLOSED',
      closedAt: later(5000).toISOString(),
      closedByName: 'Admin',
      summary: 'Learned a lot',
      recoveringAt: later(first ? 1000 : 5000).toISOString(),
    });
    expect(closed.log.at(-1)?.text).toBe('Admin closed the incident.');
  });

  it('adds a kind by appending its items after the rest, and removing one keeps its items', () => {
    const device = start(['DEVICE']);
    const both = normaliseIncident(withUpdate(device, { kinds: ['DEVICE', 'OTHER'] }, null, null));
    expect(both.checklist.map((i) => i.key)).toEqual([
      ...device.checklist.map((i) => i.key),
      'other.decide',
      'other.records',
      'other.enter_records',
    ]);
    const other = withUpdate(both, { kinds: ['OTHER'], title: ' ' }, null, null);
    expect(other.kinds).toEqual(['OTHER']);
    expect(other.title).toBe(device.title);
    expect(other.checklist.filter((i) => i.kind === 'DEVICE')).toHaveLength(5);
    expect(withUpdate(both, { kinds: [] }, null, null).kinds).toEqual(['DEVICE', 'OTHER']);
  });

  it('normalises a stored record whose lists are missing or broken', () => {
    const raw = { id: 'x', kinds: 'POWER', checklist: null, log: {}, affected: { staff: 'a' } };
    const incident: ContinuityIncident = normaliseIncident(raw);
    expect(incident).toMatchObject({
      kinds: [],
      kindLabels: [],
      checklist: [],
      log: [],
      affected: { classSections: [], staff: [], devices: [] },
    });
    expect(normaliseIncident({ kinds: ['POWER', 'FLOOD'] }).kindLabels).toEqual([
      'Power cut',
      'FLOOD',
    ]);
    expect(recoveryItemsLeft(start(['DEVICE']))).toBe(2);
  });

  it.each([
    { receivedAt: '2026-03-02T09:16:59.000Z', late: false },
    { receivedAt: '2026-03-02T09:17:00.000Z', late: false },
    { receivedAt: '2026-03-02T09:17:00.500Z', late: true },
    { receivedAt: '2026-03-02T09:13:00.000Z', late: false },
    { receivedAt: '2026-03-02T09:12:59.000Z', late: true },
    { receivedAt: null, late: false },
  ])('flags an entry received at $receivedAt as late: $late', ({ receivedAt, late }) => {
    expect(isLateEntry({ deviceAt: '2026-03-02T09:15:00.000Z', receivedAt })).toBe(late);
  });

  it("prefers the server's own late flag on the page", () => {
    const entry = {
      id: 'e',
      kind: 'NOTE' as const,
      text: 't',
      byName: 'Admin',
      deviceAt: '2026-03-02T09:15:00.000Z',
      receivedAt: '2026-03-02T10:00:00.000Z',
    };
    expect(shownAsLate(entry)).toBe(true);
    expect(shownAsLate({ ...entry, writtenOffline: false })).toBe(false);
  });
});
