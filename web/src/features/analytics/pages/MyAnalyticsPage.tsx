// "My analytics": a teacher's or non-teaching staff member's own figures, worked out by the
// server for the period chosen, drawn with the analytics page's section cards.
import { useQuery } from '@apollo/client';
import { useMemo, useState } from 'react';
import { ANALYTICS_PERIODS, type AnalyticsPeriod } from '@tvh/common/config/serverAnalytics';
import { MY_STAFF_ANALYTICS } from '../api/analyticsDocuments';
import { downloadCsv } from '@/ui/csv/downloadCsv';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitButton, KitField, KitPage, KitSelect } from '@/ui/kit';
import { DetailDialog } from '../components/DetailDialog';
import { JumpBar } from '../components/JumpBar';
import { SectionCard } from '../components/SectionCard';
import type { DetailTable } from '../engine/types';
import { analyticsToCsv, exportBaseName } from '../exports/analyticsCsv';
import { withRoutes } from '../server/withRoutes';
import styles from '../components/Analytics.module.css';
import { MY_SECTION_LINKS, myPersonRoute, type StaffRole } from './myAnalyticsRoutes';
import { MyAnalyticsPdfButton } from './MyAnalyticsPdfButton';

export function MyAnalyticsPage({ role }: { role: StaffRole }) {
  const online = useIsOnline();
  const [period, setPeriod] = useState<AnalyticsPeriod>('CURRENT_TERM');
  const [open, setOpen] = useState<DetailTable | null>(null);
  const query = useQuery(MY_STAFF_ANALYTICS, {
    variables: { period },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    skip: !online,
  });
  const answer = online ? query.data?.myStaffAnalytics : undefined;
  const loading = online && query.loading;
  const sections = useMemo(() => {
    const links = MY_SECTION_LINKS[role];
    const personRoute = myPersonRoute(role);
    return (answer?.sections ?? []).map((s) => withRoutes(s, { ...links[s.key], personRoute }));
  }, [answer, role]);
  const optionLabel = ANALYTICS_PERIODS.find((p) => p.value === period)?.label ?? '';
  const periodLabel = answer?.periodLabel || optionLabel;
  const baseName = exportBaseName(periodLabel, 'my-analytics-');

  const actions = (
    <>
      <KitField label="Period">
        <KitSelect
          value={period}
          options={ANALYTICS_PERIODS.map((p) => [p.value, p.label] as const)}
          onChange={(e) => setPeriod(e.target.value as AnalyticsPeriod)}
        />
      </KitField>
      <KitButton
        kind="ghost"
        busy={loading}
        disabled={!online}
        onClick={() => void query.refetch().catch(() => undefined)}
      >
        Refresh
      </KitButton>
      <KitButton
        kind="ghost"
        title="Every section's numbers as one spreadsheet file"
        disabled={sections.length === 0}
        onClick={() => downloadCsv(analyticsToCsv(sections, periodLabel), `${baseName}.csv`)}
      >
        CSV
      </KitButton>
      <MyAnalyticsPdfButton
        sections={sections}
        periodLabel={periodLabel}
        fileName={`${baseName}.pdf`}
        disabled={loading}
      />
    </>
  );

  return (
    <KitPage
      title="My analytics"
      hint={answer ? `Your own work only. ${periodLabel}.` : 'Your own work only.'}
      actions={actions}
    >
      {sections.length === 0 ? (
        !online ? (
          <p className={styles.muted}>
            Needs a connection. Your numbers are worked out on the server.
          </p>
        ) : loading ? (
          <p className={styles.muted} role="status">
            <span className={styles.spinner} aria-hidden />
            Loading…
          </p>
        ) : query.error ? (
          <p className={styles.error} role="alert">
            {`Couldn't load your analytics: ${query.error.message}`}
          </p>
        ) : null
      ) : (
        <div className={styles.sections}>
          {loading ? (
            <p className={styles.muted} role="status">
              <span className={styles.spinner} aria-hidden />
              Loading…
            </p>
          ) : null}
          {sections.length > 1 ? <JumpBar entries={sections} /> : null}
          {sections.map((section) => (
            <SectionCard
              key={section.key}
              state={{ key: section.key, data: section, loading }}
              title={section.title}
              onOpenDetail={setOpen}
            />
          ))}
        </div>
      )}
      {open ? (
        <DetailDialog table={open} baseName={baseName} onClose={() => setOpen(null)} />
      ) : null}
    </KitPage>
  );
}

/** One page key serves both staff areas; the route gives the role. */
export function PersonalAnalytics({ role }: { role?: string }) {
  return <MyAnalyticsPage role={role === 'teacher' ? 'teacher' : 'staff'} />;
}
