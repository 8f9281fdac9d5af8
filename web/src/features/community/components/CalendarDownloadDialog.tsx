// "Download" of the calendar: a period, the formats it allows, and the file through the tray.
import { useMemo, useState } from 'react';
import { downloadCsv } from '@/ui/csv/downloadCsv';
import { toCsv } from '@/ui/csv/toCsv';
import { toDateOnly } from '@tvh/common/dates/utcDays';
import { enqueueDownload } from '@/ui/downloads';
import { KitField, KitInput, KitModal, KitSelect, useNotify } from '@/ui/kit';
import { useSessions } from '@/ui/sessions';
import {
  DOWNLOAD_FORMATS,
  downloadFileName,
  periodVerdict,
  type DownloadFormat,
  type Period,
} from '../model/calendarDownload';
import { calendarPdf, tablePdf } from '../model/calendarPdf';
import { CSV_COLUMNS, dayText, eventRow, monthTitle } from '../model/eventText';
import { firstDayOf, lastDayOf, type Month } from '../model/monthGrid';
import { eventsInRange, type SchoolEvent } from '../model/schoolEvent';
import layout from './communityLayout.module.css';
import styles from './CalendarDownloadDialog.module.css';

type Kind = 'MONTH' | 'YEAR' | 'TERM' | 'CUSTOM';

interface DatedTerm {
  id: string;
  name: string;
  from: string;
  to: string;
  sessionId: string;
}

export function CalendarDownloadDialog({
  month,
  allEvents,
  filteredEvents,
  filtersOn,
  schoolName,
  termName,
  onClose,
  now = () => new Date(),
}: {
  month: Month;
  allEvents: SchoolEvent[];
  filteredEvents: SchoolEvent[];
  filtersOn: boolean;
  schoolName: string;
  termName(id: string): string;
  onClose(): void;
  now?: () => Date;
}) {
  const notify = useNotify();
  const sessions = useSessions();
  const datedTerms = useMemo(() => {
    const out: DatedTerm[] = [];
    for (const s of sessions.sessions)
      for (const t of s.terms) {
        const from = toDateOnly(t.start);
        const to = toDateOnly(t.end);
        if (from && to)
          out.push({ id: t.id, name: String(t.name ?? ''), from, to, sessionId: s.id });
      }
    return out;
  }, [sessions.sessions]);
  const [kind, setKind] = useState<Kind>('MONTH');
  const [termId, setTermId] = useState('');
  const [from, setFrom] = useState(firstDayOf(month));
  const [to, setTo] = useState(lastDayOf(month));
  const [onlyFiltered, setOnlyFiltered] = useState(true);
  const [format, setFormat] = useState<DownloadFormat>('CALENDAR_PDF');
  const [making, setMaking] = useState(false);

  const chosenTerm =
    datedTerms.find((t) => t.id === termId) ?? datedTerms[datedTerms.length - 1] ?? null;
  const sessionId = chosenTerm?.sessionId ?? '';
  const period: Period | null = (() => {
    if (kind === 'MONTH')
      return {
        from: firstDayOf(month),
        to: lastDayOf(month),
        label: monthTitle(firstDayOf(month)),
      };
    if (kind === 'YEAR')
      return { from: `${month.year}-01-01`, to: `${month.year}-12-31`, label: String(month.year) };
    if (kind === 'TERM')
      return chosenTerm
        ? { from: chosenTerm.from, to: chosenTerm.to, label: chosenTerm.name }
        : null;
    if (!from || !to || to < from) return null;
    return { from, to, label: `${from} to ${to}` };
  })();
  const source = filtersOn && onlyFiltered ? filteredEvents : allEvents;
  const events = period ? eventsInRange(source, period.from, period.to) : [];
  const verdict = periodVerdict(period, events.length);
  const allowed = verdict.allowed.includes(format);

  async function download() {
    if (!period || !allowed) return;
    setMaking(true);
    try {
      const fileName = downloadFileName(period, format);
      if (format === 'CSV') {
        const rows = events.map((e) => eventRow(e, termName));
        downloadCsv(toCsv(CSV_COLUMNS, rows), fileName);
      } else {
        const input = { schoolName, period, events, termName, madeAt: now() };
        const blob = format === 'TABLE_PDF' ? await tablePdf(input) : await calendarPdf(input);
        enqueueDownload({ kind: 'blob', blob, fileName });
      }
      onClose();
    } catch (err) {
      notify(
        'error',
        err instanceof Error && err.message ? err.message : 'Could not make the file',
      );
      setMaking(false);
    }
  }

  return (
    <KitModal
      title="Download the calendar"
      onClose={onClose}
      onSave={() => void download()}
      saving={making}
      saveLabel="Download"
      savingLabel="Making file…"
      canSave={!!period && allowed}
    >
      <div className={styles.form}>
        <KitField label="Period">
          <KitSelect
            value={kind}
            options={[
              ['MONTH', monthTitle(firstDayOf(month))],
              ['YEAR', `The whole of ${month.year}`],
              ['TERM', datedTerms.length ? 'Term' : 'Term (no term has dates)'],
              ['CUSTOM', 'Choose dates'],
            ]}
            onChange={(e) => {
              const next = e.target.value as Kind;
              if (next !== 'TERM' || datedTerms.length) setKind(next);
            }}
          />
        </KitField>
        {kind === 'TERM' && chosenTerm ? (
          <div className={layout.pair}>
            <KitField label="Session">
              <KitSelect
                value={sessionId}
                options={sessions.sessions
                  .filter((s) => datedTerms.some((t) => t.sessionId === s.id))
                  .map((s) => [s.id, s.label] as const)}
                onChange={(e) => {
                  const last = datedTerms.filter((t) => t.sessionId === e.target.value).pop();
                  if (last) setTermId(last.id);
                }}
              />
            </KitField>
            <KitField label="Term">
              <KitSelect
                value={chosenTerm.id}
                options={datedTerms
                  .filter((t) => t.sessionId === sessionId)
                  .map((t) => [t.id, `${t.name} (${dayText(t.from)} – ${dayText(t.to)})`] as const)}
                onChange={(e) => setTermId(e.target.value)}
              />
            </KitField>
          </div>
        ) : null}
        {kind === 'CUSTOM' ? (
          <div className={layout.pair}>
            <KitField label="From">
              <KitInput type="date" value={from} onChange={(e) => setFrom(e.target.value)} />
            </KitField>
            <KitField label="To">
              <KitInput type="date" value={to} onChange={(e) => setTo(e.target.value)} />
            </KitField>
          </div>
        ) : null}
        {filtersOn ? (
          <label className={styles.check}>
            <input
              type="checkbox"
              checked={onlyFiltered}
              onChange={(e) => setOnlyFiltered(e.target.checked)}
            />
            Only the events that match the filters
          </label>
        ) : null}
        <p className={layout.softText} role="status">
          {verdict.message}
        </p>
        <fieldset className={styles.formats}>
          <legend>Format</legend>
          {DOWNLOAD_FORMATS.map((f) => (
            <label key={f.value} className={styles.format}>
              <input
                type="radio"
                name="calendar-format"
                value={f.value}
                checked={format === f.value}
                disabled={!!period && !verdict.allowed.includes(f.value)}
                onChange={() => setFormat(f.value)}
              />
              <span>
                <strong>{f.label}</strong>
                <span className={styles.hint}>{f.hint}</span>
              </span>
            </label>
          ))}
        </fieldset>
      </div>
    </KitModal>
  );
}
