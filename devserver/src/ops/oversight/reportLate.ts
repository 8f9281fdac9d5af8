import type { App } from '../../appTypes.js';
import type { StoredRecord } from '../../records.js';
import { refOf } from '../../ledger/ledger.js';
import { trimmedText } from '../platform/input.js';
import { momentIn, schoolZoneOf, shiftDay } from '../platform/schoolClock.js';
import { dayKeyOf } from '../platform/serverClock.js';
import { sectionLabel } from '../staff/teacherWeek.js';
import { live, staffOwner, type OpsFinding, type OpsRule } from './opsFindings.js';

// The Control Room's "report late": reports still unwritten (auto-generated or draft) once their
// deadline has passed. No deadline is stored, so it is the end of what the report covers: a
// weekly report is due by the end of its week's Friday, a mid-term report by the end of its
// term's middle day, a terminal report by the end of its term's last day, on the school's clock.
// One item per class and week or term, owned by the class teacher; submitting the reports takes
// it off the list.

const NOT_HANDED_IN = ['AUTO_GENERATED', 'DRAFT'];

interface ReportKind {
  store: string;
  label: string;
  target: string;
  /** The report's period (its week's Monday, or its term) and the first day past its deadline. */
  periodOf(app: App, report: StoredRecord): { key: string; name: string; dueDay: string } | null;
}

function termOf(app: App, report: StoredRecord) {
  const id = refOf(report.data.term);
  const term = id ? app.records.get('terms', id) : null;
  if (!term || term.deleted) return null;
  const start = dayKeyOf(term.data.start);
  const end = dayKeyOf(term.data.end);
  return start && end ? { id: term.id, name: trimmedText(term.data.name), start, end } : null;
}

const DAY_MS = 86_400_000;

const KINDS: readonly ReportKind[] = [
  {
    store: 'weekly_reports',
    label: 'Weekly reports',
    target: 'REPORTS_WEEKLY',
    periodOf: (_app, report) => {
      const monday = dayKeyOf(report.data.weekStart);
      return monday
        ? { key: monday, name: `the week of ${monday}`, dueDay: shiftDay(monday, 5) }
        : null;
    },
  },
  {
    store: 'mid_term_reports',
    label: 'Mid-term reports',
    target: 'REPORTS_MIDTERM',
    periodOf: (app, report) => {
      const term = termOf(app, report);
      if (!term) return null;
      const days = Math.round((Date.parse(term.end) - Date.parse(term.start)) / DAY_MS);
      const middle = shiftDay(term.start, Math.floor(days / 2));
      return { key: term.id, name: term.name || 'the term', dueDay: shiftDay(middle, 1) };
    },
  },
  {
    store: 'terminal_reports',
    label: 'Terminal reports',
    target: 'REPORTS_TERMINAL',
    periodOf: (app, report) => {
      const term = termOf(app, report);
      return term
        ? { key: term.id, name: term.name || 'the term', dueDay: shiftDay(term.end, 1) }
        : null;
    },
  },
];

export const reportLate: OpsRule = (app, school, now) => {
  const zone = schoolZoneOf(app, school);
  const findings = new Map<string, OpsFinding>();
  for (const kind of KINDS)
    for (const report of live(app, kind.store, school)) {
      if (!NOT_HANDED_IN.includes(trimmedText(report.data.status))) continue;
      const period = kind.periodOf(app, report);
      const section = refOf(report.data.class);
      if (!period || !section) continue;
      const due = momentIn(period.dueDay, 0, zone);
      if (now < due) continue;
      const key = `REPORT_LATE:${kind.store}:${section}:${period.key}`;
      const known = findings.get(key);
      if (known) {
        known.count = (known.count ?? 0) + 1;
        known.detail = `${known.count} reports are not submitted yet.`;
        continue;
      }
      const label = sectionLabel(app, section) ?? 'a class';
      const classTeacher = refOf(app.records.get('class_sections', section)?.data.classTeacher);
      findings.set(key, {
        key,
        kind: 'REPORT_LATE',
        title: `${kind.label} of ${label} for ${period.name} not submitted`,
        detail: '1 report is not submitted yet.',
        count: 1,
        subjectLabel: label,
        day: null,
        target: { kind: kind.target, id: section },
        owner: staffOwner(app, school, classTeacher ?? refOf(report.data.teacher)),
        dueFrom: due,
      });
    }
  return [...findings.values()];
};
