import { describe, expect, it } from 'vitest';
import {
  canSendFollowUp,
  channelLine,
  filterSignalRows,
  signalBadge,
  type RowFilter,
  type SignalRow,
} from './signalRows';

const ROWS: SignalRow[] = [
  { parentId: 'a', acknowledgedAt: '2026-12-12T09:00:00.000Z', openedAt: '2026-12-11T09:00:00Z' },
  { parentId: 'b', openedAt: '2026-12-11T09:00:00.000Z', noRoute: true },
  { parentId: 'c', noRoute: true },
  { parentId: 'd' },
];

describe("the parents' signal rows", () => {
  it.each<[RowFilter, string[]]>([
    ['ALL', ['a', 'b', 'c', 'd']],
    ['NOT_OPENED', ['c', 'd']],
    ['NOT_ACKNOWLEDGED', ['b', 'c', 'd']],
    ['NO_ROUTE', ['b', 'c']],
  ])('the filter %s keeps %j', (filter, ids) => {
    expect(filterSignalRows(ROWS, filter).map((r) => r.parentId)).toEqual(ids);
  });

  it.each([
    [ROWS[0], { tone: 'ok', text: 'Acknowledged 12 Dec 2026' }],
    [ROWS[1], { tone: 'info', text: 'Opened 11 Dec 2026' }],
    [ROWS[3], { tone: 'warn', text: 'Not opened' }],
  ])('badges %j', (row, badge) => {
    expect(signalBadge(row)).toEqual(badge);
  });

  it.each([
    [
      [{ text: 'SMS delivered' }, { text: 'Email sent' }],
      2,
      'SMS delivered · Email sent · 2 reminders sent',
    ],
    [[{ text: 'SMS delivered' }], 1, 'SMS delivered · 1 reminder sent'],
    [[], 0, ''],
  ])('joins the channels %j with %s reminders', (channels, remindersSent, line) => {
    expect(channelLine({ parentId: 'x', channels, remindersSent })).toBe(line);
  });

  it.each([
    ['  abcd  ', false],
    ['abcde', true],
  ])('a message %j may be sent: %s', (message, ok) => {
    expect(canSendFollowUp(message)).toBe(ok);
  });
});
