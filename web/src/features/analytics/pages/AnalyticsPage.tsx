// The administrator's one view of the whole school: the sections worked out from this computer's
// records and those only the server can count, under one session and term filter, with the
// headline strip, the jump bar and the page's CSV and PDF.
import { useEffect, useMemo, useRef, useState } from 'react';
import { SERVER_ANALYTICS_SECTIONS } from '@tvh/common/config/serverAnalytics';
import { browserTimers, type Timers } from '@/sync/timers';
import { downloadCsv } from '@/ui/csv/downloadCsv';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { AnalyticsDownloadButton } from '@/ui/gradingDocuments';
import { resolveImageDataUri } from '@/ui/images';
import { KitButton, KitField, KitPage, KitSelect, useSchoolId } from '@/ui/kit';
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import { useClassNames } from '@/ui/naming/useClassNames';
import { useRiskWeights } from '@/ui/riskWeights/useRiskWeights';
import { useAppSelector } from '@/ui/store/hooks';
import styles from '../components/Analytics.module.css';
import { DetailDialog } from '../components/DetailDialog';
import { JumpBar, scrollToSection } from '../components/JumpBar';
import { SectionCard } from '../components/SectionCard';
import { ServerSections } from '../components/ServerSections';
import type { AnalyticsSection, DetailTable } from '../engine/types';
import { analyticsToCsv, exportBaseName } from '../exports/analyticsCsv';
import { analyticsPdf } from '../exports/analyticsPdf';
import { ANALYTICS_SECTIONS, LOCAL_ONLY_SECTIONS, type AnalyticsSectionEntry } from '../sections';
import { useServerSections } from '../server/useServerSections';
import pageStyles from './AnalyticsPage.module.css';
import { headlineTiles } from './headline';
import { useAnalyticsFilter } from './useAnalyticsFilter';
import { useLocalSections } from './useLocalSections';

/** How long the page waits after the last sync that changed records before it counts again. */
export const SYNC_RERUN_MS = 1500;

const OFFLINE_SUFFIX = " You're offline: the server-only sections are hidden.";

type Loose = Record<string, unknown> | null | undefined;

export interface AnalyticsPageProps {
  timers?: Timers;
  /** The local sections, in page order. */
  sections?: readonly AnalyticsSectionEntry[];
}

export function AnalyticsPage({
  timers = browserTimers,
  sections = ANALYTICS_SECTIONS,
}: AnalyticsPageProps) {
  const online = useIsOnline();
  const schoolId = useSchoolId('admin');
  const school = useAppSelector((state) => state.school.school as Loose);
  const { classNames } = useClassNames();
  const filter = useAnalyticsFilter({
    schoolId,
    currentSessionId: sessionIdOf(school),
    timers,
  });
  const { sessionId, termId, ready } = filter;
  const local = useLocalSections(sections);
  const server = useServerSections({
    schoolId,
    sessionId,
    termId,
    ready,
    online,
    exclude: LOCAL_ONLY_SECTIONS,
  });
  const [open, setOpen] = useState<DetailTable | null>(null);

  // The class names decide the labels only by their text; a re-read giving the same names does
  // not count everything again.
  const classKey = classNames.join('\u0001');
  const names = useMemo(() => (classKey ? classKey.split('\u0001') : []), [classKey]);

  const { run } = local;
  const runNow = useRef<() => void>(() => undefined);
  runNow.current = () => {
    if (ready && schoolId) void run({ schoolId, sessionId, termId, classNames: names });
  };
  useEffect(() => {
    runNow.current();
  }, [ready, schoolId, sessionId, termId, names, run]);

  // The risk view scores no student until the school's weights are kept here, as the server
  // scores them for its reports: once they are, the figures are counted again.
  const { cacheWriteCount: weightsKept } = useRiskWeights(schoolId);
  useEffect(() => {
    if (weightsKept > 0) runNow.current();
  }, [weightsKept]);

  const engine = useOptionalSyncEngine();
  useEffect(() => {
    if (!engine) return;
    let handle: unknown = null;
    const onSync = (event: { pushed: number; pulled: number }) => {
      if (!event.pushed && !event.pulled) return;
      if (handle !== null) timers.clearTimeout(handle);
      handle = timers.setTimeout(() => {
        handle = null;
        runNow.current();
      }, SYNC_RERUN_MS);
    };
    engine.on('syncSuccess', onSync);
    return () => {
      engine.off('syncSuccess', onSync);
      if (handle !== null) timers.clearTimeout(handle);
    };
  }, [engine, timers]);

  const logoRef = (school?.branding as Loose)?.logo;
  const [logo, setLogo] = useState<string | null>(null);
  useEffect(() => {
    let current = true;
    setLogo(null);
    if (typeof logoRef !== 'string' || !logoRef) return;
    void resolveImageDataUri(logoRef).then((uri) => {
      if (current) setLogo(uri);
    });
    return () => {
      current = false;
    };
  }, [logoRef]);

  const localData = local.states.map((s) => s.data).filter((d): d is AnalyticsSection => !!d);
  const withData = [...localData, ...server.sections];
  const counting = new Set(local.states.filter((s) => s.loading && !s.data).map((s) => s.key));
  const headline = headlineTiles(localData, counting);
  const baseName = exportBaseName(filter.label);
  const schoolName = typeof school?.name === 'string' && school.name ? school.name : 'School';

  const titles = new Map<string, string>(sections.map((s) => [s.key, s.title]));
  const jumps = [
    ...sections.map((s) => ({ key: s.key, title: s.title })),
    ...SERVER_ANALYTICS_SECTIONS.map((s) => ({ key: s.key, title: s.title })),
  ];
  const terms = sessionId ? (filter.sessions.find((s) => s.id === sessionId)?.terms ?? []) : [];

  const document =
    withData.length > 0
      ? () =>
          analyticsPdf({
            schoolName,
            logo,
            filterLabel: filter.label,
            headline,
            sections: withData,
          })
      : null;

  const actions = (
    <div className={pageStyles.filters}>
      <KitField label="Session">
        <KitSelect
          value={sessionId ?? ''}
          options={[
            ['', 'All sessions'] as const,
            ...filter.sessions.map((s) => [s.id, s.label] as const),
          ]}
          onChange={(e) => filter.chooseSession(e.target.value || null)}
        />
      </KitField>
      <KitField label="Term">
        <KitSelect
          value={termId ?? ''}
          disabled={!sessionId}
          options={[
            ['', 'All terms'] as const,
            ...terms.map((t) => [t.id, (t.name ?? '') || 'Term'] as const),
          ]}
          onChange={(e) => filter.chooseTerm(e.target.value || null)}
        />
      </KitField>
      <KitButton
        kind="ghost"
        busy={local.running}
        onClick={() => {
          runNow.current();
          server.refresh();
        }}
      >
        <span
          className={`${pageStyles.refreshIcon} ${local.running ? pageStyles.turning : ''}`}
          aria-hidden
        >
          ↻
        </span>
        Refresh
      </KitButton>
      <KitButton
        kind="ghost"
        title="Every section's numbers as one spreadsheet file"
        disabled={withData.length === 0}
        onClick={() => downloadCsv(analyticsToCsv(withData, filter.label), `${baseName}.csv`)}
      >
        CSV
      </KitButton>
      <AnalyticsDownloadButton
        document={document}
        fileName={`${baseName}.pdf`}
        disabled={local.running}
      />
    </div>
  );

  return (
    <KitPage
      title="Analytics"
      hint={`Everything in the school in one place. ${filter.label}.${online ? '' : OFFLINE_SUFFIX}`}
      actions={actions}
    >
      <div className={styles.sections}>
        <div className={pageStyles.headline} role="group" aria-label="Headline figures">
          {headline.map((tile) => (
            <button
              key={tile.label}
              type="button"
              className={`${styles.tile} ${styles.action}`}
              onClick={() => scrollToSection(tile.section)}
            >
              <span className={styles.tileValue}>{tile.value}</span>
              <span className={styles.tileLabel}>{tile.label}</span>
            </button>
          ))}
        </div>
        <JumpBar entries={jumps} />
        {local.states.map((state) => (
          <SectionCard
            key={state.key}
            state={state}
            title={titles.get(state.key) ?? state.key}
            onOpenDetail={setOpen}
          />
        ))}
        <ServerSections states={server.states} onOpenDetail={setOpen} />
      </div>
      {open ? (
        <DetailDialog table={open} baseName={baseName} onClose={() => setOpen(null)} />
      ) : null}
    </KitPage>
  );
}

/** The page as the route table names it. */
export function Analytics() {
  return <AnalyticsPage />;
}
