import { describe, expect, it } from 'vitest';
import {
  announcementFromEvent,
  comingEvents,
  parseReminderDays,
  plainTextOf,
  signalsLine,
} from './announcementRules';
import { addableStudents, clubPayload, duesChip, validPayment, type ClubDraft } from './clubRules';
import {
  canSavePolicy,
  movedNames,
  pdfRefusal,
  policyInput,
  type PolicyDraft,
} from './policyRules';
import type { SchoolEvent } from './schoolEvent';

describe('announcement rules', () => {
  it.each([
    ['7, 7 0 14,30 31 2 5', [7, 14, 30, 2]],
    ['5, 5, 40, 2, 1, 3, 7', [5, 2, 1, 3]],
    ['2, 5', [2, 5]],
    ['  ', []],
    ['1.5, -2, x, 3', [3]],
  ])('reminder text %j sends %j', (text, days) => {
    expect(parseReminderDays(text)).toEqual(days);
  });

  it('turns rich text into plain lines', () => {
    expect(
      plainTextOf(
        '<p>Bring&nbsp;kit</p><p>Parents &amp; guardians<br>welcome</p><ul><li>One</li></ul>\n\n\n\n<h2>End</h2>',
      ),
    ).toBe('Bring kit\nParents & guardians\nwelcome\nOne\n\nEnd');
  });

  it('fills an announcement from an event, leaving empty lines out', () => {
    const event = {
      id: 'e',
      title: 'Sports day',
      startDate: '2025-05-10T00:00:00.000Z',
      endDate: '2025-05-11T00:00:00.000Z',
      location: 'Main field',
      description: '<p>Wear&nbsp;house colours</p>',
    } as SchoolEvent;
    expect(announcementFromEvent(event)).toEqual({
      title: 'Sports day',
      message: 'When: Sat 10 May to Sun 11 May\nWhere: Main field\nWear house colours',
    });
    expect(
      announcementFromEvent({ ...event, endDate: null, location: null, description: '' }),
    ).toEqual({ title: 'Sports day', message: 'When: Sat 10 May' });
  });

  it('offers events from today on, soonest first', () => {
    const events = [
      { id: 'late', startDate: '2025-06-01T00:00:00Z' },
      { id: 'past', startDate: '2025-04-30T00:00:00Z' },
      { id: 'today', startDate: '2025-05-01T00:00:00Z' },
    ] as SchoolEvent[];
    expect(comingEvents(events, '2025-05-01').map((e) => e.id)).toEqual(['today', 'late']);
  });

  it.each([
    [
      { parents: 30, opened: 12, acknowledged: 5, requiresAcknowledgement: true },
      'Parents: 12 of 30 opened, 5 confirmed',
    ],
    [
      { parents: 30, opened: 12, acknowledged: 5, requiresAcknowledgement: false },
      'Parents: 12 of 30 opened',
    ],
  ])('signals line %j', (signals, line) => {
    expect(signalsLine(signals)).toBe(line);
  });
});

describe('policy rules', () => {
  it.each([
    [{ name: 'policy.pdf', type: 'application/pdf', size: 10_485_760 }, null],
    [
      { name: 'policy.pdf', type: 'application/pdf', size: 10_485_761 },
      'PDF is too large — the limit is 10MB.',
    ],
    [{ name: 'HANDBOOK.PDF', type: '', size: 100 }, null],
    [{ name: 'notes.txt', type: 'text/plain', size: 100 }, 'Please choose a PDF file.'],
  ])('file %j', (file, refusal) => {
    expect(pdfRefusal(file)).toBe(refusal);
  });

  const draft: PolicyDraft = {
    title: ' Code ',
    category: 'Conduct',
    contentType: 'TEXT',
    bodyHtml: '<p>Be kind</p>',
    pdfUrl: '',
    pdfFileName: '',
    isPublished: true,
    order: '',
  };

  it.each([
    [{}, true],
    [{ title: '  ' }, false],
    [{ category: '' }, false],
    [{ bodyHtml: '<p>&nbsp;</p>' }, false],
    [{ contentType: 'PDF' as const }, false],
    [{ contentType: 'PDF' as const, pdfUrl: 'http://x/p.pdf' }, true],
  ])('saving allowed for %j: %s', (over, allowed) => {
    expect(canSavePolicy({ ...draft, ...over })).toBe(allowed);
  });

  it('sends only the content of the chosen kind, and order 0 when empty', () => {
    expect(
      policyInput({ ...draft, contentType: 'PDF', pdfUrl: 'u', pdfFileName: 'f.pdf', order: '4' }),
    ).toEqual({
      title: 'Code',
      category: 'Conduct',
      contentType: 'PDF',
      bodyHtml: null,
      pdfUrl: 'u',
      pdfFileName: 'f.pdf',
      isPublished: true,
      order: 4,
    });
    expect(policyInput(draft).order).toBe(0);
  });

  it('moves a category by swapping with its neighbour', () => {
    expect(movedNames(['a', 'b', 'c'], 0, 1)).toEqual(['b', 'a', 'c']);
    expect(movedNames(['a', 'b', 'c'], 2, -1)).toEqual(['a', 'c', 'b']);
    expect(movedNames(['a', 'b', 'c'], 0, -1)).toBeNull();
    expect(movedNames(['a', 'b', 'c'], 2, 1)).toBeNull();
  });
});

describe('club rules', () => {
  const draft: ClubDraft = {
    name: ' Debate ',
    description: '  ',
    category: ' Speaking ',
    staffInCharge: '',
    isActive: true,
    maxMembers: '',
    duesAmount: '',
    duesFrequency: 'TERM',
    leadershipTeam: [],
  };

  it.each([
    ['an empty max is unlimited', {}, { maxMembers: null, duesAmount: null }],
    ['"0" stays 0', { maxMembers: '0', duesAmount: '0' }, { maxMembers: 0, duesAmount: 0 }],
    [
      'officers without a student or with a blank role are dropped',
      {
        leadershipTeam: [
          { role: 'President', student: '' },
          { role: '  ', student: 's1' },
          { role: ' Secretary ', student: 's2' },
        ],
      },
      { leadershipTeam: [{ role: 'Secretary', student: 's2' }] },
    ],
    [
      'text is trimmed, blank text null',
      {},
      { name: 'Debate', description: null, category: 'Speaking', staffInCharge: null },
    ],
  ])('payload: %s', (_name, over, expected) => {
    expect(clubPayload({ ...draft, ...over })).toMatchObject(expected);
  });

  it.each([
    ['0', null],
    ['', null],
    ['  ', null],
    ['-3', null],
    ['abc', null],
    ['250', 250],
  ])('payment %j', (text, amount) => {
    expect(validPayment(text)).toBe(amount);
  });

  it.each([
    [null, 'No dues set'],
    [{ status: 'PARTIAL', amountDue: 500, amountPaid: 200 }, 'PARTIAL · 200/500'],
    [{ status: 'UNPAID', amountDue: 500 }, 'UNPAID · 0/500'],
    [{ status: 'WAIVED', amountDue: 0 }, 'WAIVED · WAIVED'],
  ])('dues chip %j', (dues, text) => {
    expect(duesChip(dues)).toBe(text);
  });

  it('lists at most thirty students who are not active members, by name', () => {
    const students = Array.from({ length: 40 }, (_, i) => ({
      id: `s${i}`,
      firstName: `Ada${i}`,
      lastName: 'Obi',
    }));
    const active = new Set(['s0', 's1']);
    const listed = addableStudents(students, active, '');
    expect(listed).toHaveLength(30);
    expect(listed.some((s) => active.has(s.id))).toBe(false);
    expect(addableStudents(students, active, 'ada3').map((s) => s.id)).toEqual([
      's3',
      's30',
      's31',
      's32',
      's33',
      's34',
      's35',
      's36',
      's37',
      's38',
      's39',
    ]);
  });
});
