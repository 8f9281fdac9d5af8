import { describe, expect, it } from 'vitest';
import { adminPersonRoute, withRoutes, type ServerSectionWire } from './withRoutes';

const sent: ServerSectionWire = {
  key: 'gate',
  title: 'Gate scans and absence texts',
  note: null,
  tiles: [
    { label: 'Scans', value: '<b>1,204</b>', hint: null, tone: 'purple', detail: 'scans' },
    { label: 'Texts', value: 12, hint: 'Sent', tone: 'green', detail: null },
  ],
  bests: [
    {
      label: 'Most scans',
      name: 'Ada Obi',
      value: '300',
      tone: 'best',
      studentId: 'S1',
      teacherId: 'T1',
    },
    {
      label: 'Fewest',
      name: 'Bo Ike',
      value: '2',
      tone: 'worst',
      studentId: null,
      teacherId: 'T/../../settings',
    },
    { label: 'Nobody', name: '', value: '0', tone: 'best' },
  ],
  charts: [
    { type: 'pie', title: 'By day', labels: ['Mon'], series: [{ label: 'Scans', data: [5, 'x'] }] },
    { type: 'line', title: 'Empty', labels: [], series: [] },
  ],
  details: [
    {
      key: 'scans',
      title: 'Scans',
      columns: [{ key: 'name', label: 'Name', align: 'right' }],
      rows: [
        { name: 'Ada', studentId: 'S1', to: 'javascript:alert(1)' },
        { name: 'Gate', to: '/admin/settings' },
      ],
    },
  ],
};

describe('server sections in the local record shape', () => {
  it('takes its link from the page table and person links from the page alone', () => {
    const section = withRoutes(sent, {
      route: '/admin/attendance/reports',
      routeLabel: 'Open attendance reports',
      personRoute: adminPersonRoute,
    });
    expect(section).toMatchObject({
      key: 'gate',
      route: '/admin/attendance/reports',
      routeLabel: 'Open attendance reports',
    });
    expect(section.note).toBeUndefined();
    // A student first, then a teacher; an id never steps out of the person's page.
    expect(section.bests.map((b) => [b.name, b.tone, b.to])).toEqual([
      ['Ada Obi', 'best', '/admin/students/S1'],
      ['Bo Ike', 'worst', '/admin/staff/teachers/T%2F..%2F..%2Fsettings'],
    ]);
    // Rows lose any link the server put in them.
    expect(section.details.scans.rows).toEqual([
      { name: 'Ada', studentId: 'S1', to: '/admin/students/S1' },
      { name: 'Gate' },
    ]);
    expect(section.details.scans.columns).toEqual([{ key: 'name', label: 'Name', align: 'right' }]);
  });

  it('keeps text as text and drops what it cannot draw', () => {
    const section = withRoutes(sent, { personRoute: () => undefined });
    expect(section.route).toBeUndefined();
    expect(section.tiles).toEqual([
      { label: 'Scans', value: '<b>1,204</b>', detail: 'scans' },
      { label: 'Texts', value: '12', hint: 'Sent', tone: 'green' },
    ]);
    expect(section.bests.every((b) => b.to === undefined)).toBe(true);
    expect(section.charts).toEqual([
      { type: 'bar', title: 'By day', labels: ['Mon'], series: [{ label: 'Scans', data: [5, 0] }] },
    ]);
  });

  it('a route without a label opens with "Open"', () => {
    const section = withRoutes(
      { key: 'x', title: 'X' },
      { route: '/somewhere', personRoute: () => undefined },
    );
    expect(section).toMatchObject({
      route: '/somewhere',
      routeLabel: 'Open',
      tiles: [],
      details: {},
    });
  });
});
