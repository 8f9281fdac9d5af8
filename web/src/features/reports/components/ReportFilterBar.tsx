// The list's status pills, search and filters.
import { WEEKLY_REPORT_STATUSES } from '@tvh/common/config/weeklyReportStatus';
import { KitField, KitInput, KitSelect, type KitOption } from '@/ui/kit';
import { ListSearch } from '@/ui/listPage';
import type { ReportFilters } from '../weekly/useWeeklyReportList';
import { statusLabel } from '../weekly/weeklyReportRecord';
import styles from './ReportList.module.css';

export interface SessionChoice {
  id: string;
  label: string;
  terms: (readonly [string, string])[];
}

export interface ReportFilterBarProps {
  filters: ReportFilters;
  onChange: (filters: ReportFilters) => void;
  search: string;
  onSearch: (text: string) => void;
  sessions: SessionChoice[];
  classes: KitOption[];
}

export function ReportFilterBar({
  filters,
  onChange,
  search,
  onSearch,
  sessions,
  classes,
}: ReportFilterBarProps) {
  const set = (patch: Partial<ReportFilters>) => onChange({ ...filters, ...patch });
  const session = sessions.find((s) => s.id === filters.sessionId);
  return (
    <div className={styles.filters}>
      <div className={styles.pills} role="group" aria-label="Status">
        {['', ...WEEKLY_REPORT_STATUSES].map((status) => (
          <button
            key={status || 'all'}
            type="button"
            className={styles.pill}
            aria-pressed={filters.status === status}
            onClick={() => set({ status })}
          >
            {status ? statusLabel(status) : 'All'}
          </button>
        ))}
      </div>
      <div className={styles.filterGrid}>
        <KitField label="Search">
          <ListSearch
            value={search}
            onChange={onSearch}
            placeholder="Student name…"
            label="Search reports"
          />
        </KitField>
        <KitField label="Session">
          <KitSelect
            value={filters.sessionId}
            placeholder="All Sessions"
            options={sessions.map((s) => [s.id, s.label] as const)}
            onChange={(e) => set({ sessionId: e.target.value, termId: '' })}
          />
        </KitField>
        <KitField label="Term">
          <KitSelect
            value={filters.termId}
            placeholder={session ? 'All Terms' : 'Select session first'}
            disabled={!session}
            options={session?.terms ?? []}
            onChange={(e) => set({ termId: e.target.value })}
          />
        </KitField>
        <KitField label="Class">
          <KitSelect
            value={filters.classId}
            placeholder="All Classes"
            options={classes}
            onChange={(e) => set({ classId: e.target.value })}
          />
        </KitField>
        <KitField label="Start Date">
          <KitInput
            type="date"
            value={filters.from}
            max={filters.to || undefined}
            onChange={(e) => set({ from: e.target.value })}
          />
        </KitField>
        <KitField label="End Date">
          <KitInput
            type="date"
            value={filters.to}
            min={filters.from || undefined}
            onChange={(e) => set({ to: e.target.value })}
          />
        </KitField>
      </div>
    </div>
  );
}
