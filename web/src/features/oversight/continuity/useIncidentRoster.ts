// The class sections and staff of this computer, by id, for the incident page's affected panel
// and its edit dialog. Staff screens do not read them: the server sends the names there.
import { useMemo } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';

export interface RosterSection {
  id: string;
  label: string;
  active: boolean;
}

export interface RosterPerson {
  id: string;
  name: string;
  isTeacher: boolean;
  approved: boolean;
}

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

function objectOf(v: unknown): Record<string, unknown> {
  if (typeof v === 'string') {
    try {
      return objectOf(JSON.parse(v));
    } catch {
      return {};
    }
  }
  return v && typeof v === 'object' ? (v as Record<string, unknown>) : {};
}

const byLabel =
  <T>(label: (x: T) => string) =>
  (a: T, b: T) =>
    label(a).localeCompare(label(b), undefined, { numeric: true });

export function useIncidentRoster(enabled: boolean) {
  const sectionRows = useLoadFromDB({
    store: 'class_sections_with_details',
    pageSize: 500,
    enabled,
  });
  const staffRows = useLoadFromDB({ store: 'staff', pageSize: 1000, enabled });

  const sections = useMemo<RosterSection[]>(
    () =>
      sectionRows.items
        .map((row) => {
          const cls = objectOf(row.class);
          return {
            id: text(row.id),
            label: [text(cls.name), text(row.section)].filter(Boolean).join(' '),
            active: (text(row.classStatus) || text(cls.status) || 'ACTIVE') === 'ACTIVE',
          };
        })
        .filter((s) => s.id)
        .sort(byLabel((s) => s.label)),
    [sectionRows.items],
  );

  const staff = useMemo<RosterPerson[]>(
    () =>
      staffRows.items
        .map((row) => ({
          id: text(row.id),
          name: [text(row.firstName), text(row.lastName)].filter(Boolean).join(' '),
          isTeacher: row.staffType === 'Teacher',
          approved: row.status !== 'DISAPPROVED',
        }))
        .filter((p) => p.id)
        .sort(byLabel((p) => p.name)),
    [staffRows.items],
  );

  return { sections, staff };
}
