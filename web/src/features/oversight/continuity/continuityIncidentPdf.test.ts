import { describe, expect, test } from 'vitest';
import { readPdfText } from '@test/support/pdfText';
import { normaliseIncident } from '@tvh/common/continuity/incidentModel';
import { formatDate } from '@tvh/common/dates/formatDate';
import {
  continuityIncidentPdf,
  incidentPdfFileName,
  saveContinuityIncidentPdf,
} from './continuityIncidentPdf';

const incident = (over: Record<string, unknown> = {}) =>
  normaliseIncident({
    id: 'i-1',
    kinds: ['DEVICE', 'POWER'],
    title: 'Gate phone → office — dead',
    status: 'CLOSED',
    startedAt: '2026-03-02T09:00:00.000Z',
    startedByName: 'Admin',
    recoveringAt: '2026-03-02T11:00:00.000Z',
    closedAt: '2026-03-02T12:00:00.000Z',
    closedByName: 'Admin',
    summary: 'Keep a spare phone · charged',
    affected: { classSections: ['cs-unknown'], staff: [], devices: ['Gate phone'] },
    checklist: [
      {
        key: 'device.which',
        label: 'Record which devices are not working',
        phase: 'DURING',
        done: true,
        doneAt: '2026-03-02T09:30:00.000Z',
        doneByName: 'Admin',
        note: 'Only the gate phone',
      },
      { key: 'device.restore', label: 'Restore the latest backup', phase: 'RECOVERY', done: false },
    ],
    log: [
      {
        id: 'l1',
        kind: 'NOTE',
        text: 'Phone dead',
        byName: 'Admin',
        deviceAt: '2026-03-02T09:15:00.000Z',
        receivedAt: '2026-03-02T09:20:00.000Z',
      },
      {
        id: 'l2',
        kind: 'DECISION',
        text: 'Use paper',
        byName: 'Admin',
        deviceAt: '2026-03-02T09:16:00.000Z',
      },
    ],
    ...over,
  });

describe('the incident record file name', () => {
  test.each([
    ['Gate phone: broken / no scans (week 3)', 'continuity-Gate-phone-broken-no-scans-week-3-.pdf'],
    ['', 'continuity-incident.pdf'],
    [null, 'continuity-incident.pdf'],
    ['x'.repeat(75), `continuity-${'x'.repeat(60)}.pdf`],
  ])('%s → %s', (title, name) => {
    expect(incidentPdfFileName(title)).toBe(name);
  });
});

describe('the incident record', () => {
  test('prints header, summary, affected names, ticked rows, the log and the footer', async () => {
    const now = new Date('2026-03-03T08:00:00.000Z');
    const { pages, title } = await readPdfText(
      await continuityIncidentPdf(incident(), {
        schoolName: 'Hill Top School',
        names: { classes: ['A class not on this computer'], staff: [] },
        now,
      }),
    );
    expect(title).toBe('Gate phone → office — dead');
    expect(pages).toHaveLength(1);
    const text = pages[0].text;
    const started = formatDate('2026-03-02T09:00:00.000Z', true);
    expect(text).toEqual(
      expect.arrayContaining([
        'Hill Top School',
        'Gate phone → office — dead',
        `Device problem, Power cut - Closed - Started ${started} by Admin - Over ${formatDate(
          '2026-03-02T11:00:00.000Z',
          true,
        )} - Closed ${formatDate('2026-03-02T12:00:00.000Z', true)} by Admin`,
        'Summary: what happened and what was learned',
        'Keep a spare phone · charged',
        'Classes: A class not on this computer',
        'Staff: None recorded',
        'Devices: Gate phone',
        'Checklist: During the incident',
        '[x] Record which devices are not working',
        `Done ${formatDate('2026-03-02T09:30:00.000Z', true)} by Admin`,
        'Note: Only the gate phone',
        'Checklist: Recovery',
        '[ ] Restore the latest backup',
        `${formatDate('2026-03-02T09:15:00.000Z', true)} - Note - Admin - written offline (device time)`,
        `${formatDate('2026-03-02T09:16:00.000Z', true)} - Decision - Admin - not yet sent to the server`,
      ]),
    );
    const footer = text
      .filter((t) => /School Continuity record made on|Page 1 of 1/.test(t))
      .join(' ');
    expect(footer).toContain(
      `School Continuity record made on ${formatDate(now.toISOString(), true)}.`,
    );
    expect(footer).toContain('Page 1 of 1');
    // The log keeps its stored order.
    expect(text.indexOf('Phone dead')).toBeLessThan(text.indexOf('Use paper'));
  });

  test('without names counts the ids, and leaves out what is missing', async () => {
    const { pages } = await readPdfText(
      await continuityIncidentPdf(
        incident({
          summary: null,
          status: 'ACTIVE',
          recoveringAt: null,
          closedAt: null,
          closedByName: null,
          affected: { classSections: ['a', 'b'], staff: ['s'], devices: [] },
        }),
        { names: { classes: [], staff: [] } },
      ),
    );
    const text = pages[0].text;
    expect(text).toEqual(
      expect.arrayContaining(['School', 'Classes: 2', 'Staff: 1', 'Devices: None recorded']),
    );
    expect(text).not.toContain('Summary: what happened and what was learned');
    expect(text.find((t) => t.startsWith('Device problem, Power cut'))).toBe(
      `Device problem, Power cut - Going on - Started ${formatDate('2026-03-02T09:00:00.000Z', true)} by Admin`,
    );
  });

  test('goes to the downloads tray under its file name', async () => {
    const asked: { kind: string; fileName: string; blob: Blob }[] = [];
    await saveContinuityIncidentPdf(
      incident({ title: 'Gate phone: broken / no scans (week 3)' }),
      { names: { classes: [], staff: [] } },
      (async (request: { kind: string; fileName: string; blob: Blob }) => {
        asked.push(request);
        return 'job';
      }) as never,
    );
    expect(asked.map((a) => [a.kind, a.fileName])).toEqual([
      ['blob', 'continuity-Gate-phone-broken-no-scans-week-3-.pdf'],
    ]);
    expect((await readPdfText(asked[0].blob)).pages).toHaveLength(1);
  });
});
