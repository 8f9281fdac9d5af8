// The printable page of one weekly or mid-term report: a self-contained page whose every value
// is escaped and whose comments pass the rich-text sanitiser, since it is written into a frame
// of the application's own origin.
import { escapeHtml } from '@/ui/printing';
import { displayableHtml } from '@/ui/richtext/storedRichText';

type Loose = Record<string, unknown>;

export type PrintKind = 'weekly' | 'mid-term';

export interface PrintSchool {
  name?: unknown;
  address?: unknown;
  /** The logo as a data URI, already resolved. */
  logo?: string | null;
}

const text = (v: unknown): string =>
  typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '';
const esc = (v: unknown) => escapeHtml(text(v));
const obj = (v: unknown): Loose =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Loose) : {};
const list = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);
const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : null);

const DATE = new Intl.DateTimeFormat('en-GB', { day: '2-digit', month: 'short', year: 'numeric' });
function dateText(v: unknown): string {
  const key = text(v).slice(0, 10);
  if (!/^\d{4}-\d{2}-\d{2}$/.test(key)) return '';
  const [y, m, d] = key.split('-').map(Number);
  return DATE.format(new Date(y, m - 1, d));
}

const STYLE = [
  'body{font-family:Georgia,serif;padding:32px 40px 80px;color:#111;margin:0}',
  'header{display:flex;gap:16px;align-items:center;border-bottom:2px solid #1D4ED8;padding-bottom:12px}',
  '.logo{width:56px;height:56px;object-fit:contain}',
  '.tile{width:56px;height:56px;display:flex;align-items:center;justify-content:center;background:#1D4ED8;color:#fff;font-size:28px;font-weight:700}',
  'h1{font-size:20px;margin:20px 0 4px}h2{font-size:15px;color:#1D4ED8;margin:18px 0 8px}',
  '.cells{display:flex;gap:12px}.cell{border:1px solid #ccc;padding:8px 12px;min-width:80px}',
  'table{width:100%;border-collapse:collapse}th,td{border:1px solid #ccc;padding:6px;text-align:left;font-size:13px}',
  '.tags span{display:inline-block;border:1px solid #1D4ED8;border-radius:12px;padding:2px 10px;margin:2px}',
  '.tags.warn span{border-color:#D97706}',
  '.box{border:1px solid #ccc;padding:10px;border-radius:4px}',
  'footer{position:fixed;bottom:16px;left:40px;right:40px;display:flex;justify-content:space-between;font-size:11px;color:#555}',
].join('');

function tags(title: string, items: unknown[], warn = false): string {
  const shown = items.map(text).filter(Boolean);
  if (!shown.length) return '';
  return `<h2>${escapeHtml(title)}</h2><div class="tags${warn ? ' warn' : ''}">${shown
    .map((t) => `<span>${escapeHtml(t)}</span>`)
    .join('')}</div>`;
}

function commentBox(title: string, html: unknown): string {
  const safe = displayableHtml(text(html));
  return safe.trim() ? `<h2>${escapeHtml(title)}</h2><div class="box">${safe}</div>` : '';
}

export function weeklyReportPrintHtml(report: Loose, school: PrintSchool, kind: PrintKind): string {
  const student = obj(report.student);
  const name = [text(student.firstName), text(student.lastName)].filter(Boolean).join(' ');
  const label = kind === 'weekly' ? 'Weekly Report' : 'Mid-term Report';
  const schoolName = text(school.name);
  const address = obj(school.address);
  const addressText = ['street', 'city', 'state', 'zip', 'country']
    .map((k) => text(address[k]))
    .filter(Boolean)
    .join(', ');
  const logo =
    school.logo && /^data:image\//.test(school.logo)
      ? `<img class="logo" src="${escapeHtml(school.logo)}" alt="">`
      : `<div class="tile">${escapeHtml(schoolName.charAt(0).toUpperCase())}</div>`;

  const notes = obj(report.behavioralNotes);
  const att = kind === 'weekly' ? obj(notes.attendance) : report;
  const attendanceKeys =
    kind === 'weekly'
      ? ['daysPresent', 'daysAbsent', 'daysExcused', 'tardiness']
      : ['totalDaysPresent', 'totalDaysAbsent', 'totalDaysExcused', 'totalTardiness'];
  const cells = ['Present', 'Absent', 'Excused', 'Tardiness']
    .map(
      (l, i) =>
        `<div class="cell"><div>${l}</div><strong>${num(att[attendanceKeys[i]]) ?? 0}</strong></div>`,
    )
    .join('');

  let period: string;
  if (kind === 'weekly') {
    period = `Week of ${dateText(report.weekStart)} – ${dateText(report.weekEnd)}`;
  } else {
    const term = obj(report.term);
    const span =
      report.periodStart && report.periodEnd
        ? ` · ${dateText(report.periodStart)} – ${dateText(report.periodEnd)}`
        : '';
    period = `${text(term.name)}${span}`;
  }

  const subjects = list(report.academicProgress).map(obj);
  const rows = subjects
    .map((s) => {
      const hw = obj(s.homework);
      const avg = num(kind === 'weekly' ? s.averageGrade : s.cumulativeAverage);
      const part = (v: unknown) => (num(v) === null ? '—' : String(num(v)));
      return `<tr><td>${esc(s.subjectName || obj(s.subject).name)}</td><td>${part(hw.totalSubmitted)}/${part(hw.totalAssigned)}</td><td>${
        avg === null ? '—' : `${Math.round(avg)}%`
      }</td><td>${esc(s.performance)}</td><td>${esc(s.manualComment || s.autoGeneratedComment || '—')}</td></tr>`;
    })
    .join('');
  const progress = subjects.length
    ? `<h2>Academic Progress</h2><table><thead><tr><th>Subject</th><th>Homework</th><th>Average</th><th>Performance</th><th>Comment</th></tr></thead><tbody>${rows}</tbody></table>`
    : '';

  const behaviour = `<h2>Behaviour &amp; Conduct</h2><p>Conduct: ${esc(notes.conduct) || '—'} · Behavioral Points: ${
    num(notes.behavioralPoints) ?? '—'
  }</p>${text(notes.notes) ? `<div class="box">${esc(notes.notes)}</div>` : ''}`;

  return `<!doctype html><html><head><meta charset="utf-8"><title>${escapeHtml(
    `${label} — ${name}`,
  )}</title><style>${STYLE}</style></head><body><header>${logo}<div>${
    schoolName ? `<strong>${escapeHtml(schoolName)}</strong>` : ''
  }${addressText ? `<div>${escapeHtml(addressText)}</div>` : ''}</div></header><h1>${escapeHtml(
    `${name} — ${label}`,
  )}</h1><div>${escapeHtml(period)}</div><h2>Attendance</h2><div class="cells">${cells}</div>${progress}${behaviour}${tags(
    'Strengths',
    list(report.strengths),
  )}${tags('Areas for Improvement', list(report.areasForImprovement), true)}${
    kind === 'mid-term' ? tags('Recommendations', list(report.recommendations)) : ''
  }${commentBox("Teacher's Comments", report.teacherComments)}${commentBox(
    'Parent Feedback',
    report.parentComments,
  )}<footer><span>${escapeHtml(schoolName)}</span><span>Powered by tarvenHall</span></footer></body></html>`;
}
