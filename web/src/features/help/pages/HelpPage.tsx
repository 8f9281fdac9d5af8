// The help page both audiences share: a catalogue searched on this computer, topics with their
// counts, quick links into the application and a contact form that needs the server.
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import type { Timers } from '@/sync/timers';
import { KitBadge } from '@/ui/kit';
import { ContactCard } from '../components/ContactCard';
import { HelpEntryRow } from '../components/HelpEntryRow';
import { HelpIcon } from '../components/HelpIcon';
import type { HelpQuickLink } from '../content/quickLinks';
import type { HelpTopic } from '../content/topics';
import type { HelpEntry } from '../content/types';
import { ALL_TOPICS, filterEntries, groupEntries, topicCounts } from '../helpSearch';
import { useIsOnline } from '@/ui/data/onlineFlag';
import styles from './HelpPage.module.css';

export interface HelpAudienceConfig {
  catalogue: readonly HelpEntry[];
  topics: readonly HelpTopic[];
  quickLinks: readonly HelpQuickLink[];
  placeholder: string;
  tip: string;
  contactLine: string;
  contactHint: string;
}

export interface HelpPageProps {
  config: HelpAudienceConfig;
  /** What follows the header's line before its full stop: the school's or the teacher's name. */
  greeting: string;
  schoolId: string | null;
  timers?: Timers;
}

export function HelpPage({ config, greeting, schoolId, timers }: HelpPageProps) {
  const online = useIsOnline();
  const navigate = useNavigate();
  const [search, setSearch] = useState('');
  const [topic, setTopic] = useState(ALL_TOPICS);
  const [openId, setOpenId] = useState<number | null>(null);

  const counts = useMemo(() => topicCounts(config.catalogue), [config.catalogue]);
  const shown = useMemo(
    () => filterEntries(config.catalogue, topic, search),
    [config.catalogue, topic, search],
  );
  const groups = useMemo(() => groupEntries(shown), [shown]);
  const topicOf = (key: string) => config.topics.find((t) => t.id === key);

  return (
    <section className={styles.page}>
      <header className={styles.header}>
        <div className={styles.titles}>
          <h1 className={styles.title}>Help &amp; Support</h1>
          <p className={styles.lead}>
            Find answers, browse common questions, or reach out directly{greeting}.
          </p>
        </div>
        {online ? null : <KitBadge tone="warn">Offline — search still works</KitBadge>}
      </header>

      <div className={styles.searchBox}>
        <HelpIcon name="search" className={styles.searchIcon} />
        <input
          type="text"
          className={styles.searchInput}
          aria-label="Search help"
          placeholder={config.placeholder}
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
        {search ? (
          <button
            type="button"
            className={styles.clear}
            aria-label="Clear search"
            onClick={() => setSearch('')}
          >
            ✕
          </button>
        ) : null}
      </div>

      <nav className={styles.quickLinks} aria-label="Quick links">
        {config.quickLinks.map((link) => (
          <button
            key={link.path}
            type="button"
            className={styles.quickLink}
            onClick={() => navigate(link.path)}
          >
            <HelpIcon name={link.icon} />
            {link.label}
          </button>
        ))}
      </nav>

      <div className={styles.body}>
        <aside className={styles.sidebar}>
          <nav aria-label="Help topics">
            <ul className={styles.topics}>
              {config.topics.map((t) => (
                <li key={t.id}>
                  <button
                    type="button"
                    className={t.id === topic ? `${styles.topic} ${styles.chosen}` : styles.topic}
                    aria-pressed={t.id === topic}
                    onClick={() => setTopic(t.id)}
                  >
                    <HelpIcon name={t.icon} />
                    <span className={styles.topicLabel}>{t.label}</span>
                    <span className={styles.count}>{counts.get(t.id) ?? 0}</span>
                  </button>
                </li>
              ))}
            </ul>
          </nav>
          <div className={styles.tip}>
            <HelpIcon name="bulb" />
            <p>{config.tip}</p>
          </div>
        </aside>

        <div className={styles.results}>
          {groups.length === 0 ? (
            <div className={styles.empty}>
              <p className={styles.emptyTitle}>No results for &quot;{search}&quot;</p>
              <p>Try a different search term or browse by category.</p>
            </div>
          ) : (
            groups.map((group) => {
              const known = topicOf(group.category);
              return (
                <section
                  key={group.category}
                  className={styles.group}
                  aria-label={known?.label ?? group.category}
                >
                  {topic === ALL_TOPICS ? (
                    <h2 className={styles.groupTitle}>
                      {known ? <HelpIcon name={known.icon} /> : null}
                      {known?.label ?? group.category}
                    </h2>
                  ) : null}
                  <ul className={styles.entries}>
                    {group.entries.map((entry) => (
                      <HelpEntryRow
                        key={entry.id}
                        item={entry}
                        query={search}
                        isOpen={entry.id === openId}
                        onToggle={() => setOpenId((open) => (open === entry.id ? null : entry.id))}
                      />
                    ))}
                  </ul>
                </section>
              );
            })
          )}
        </div>
      </div>

      <ContactCard
        line={config.contactLine}
        hint={config.contactHint}
        schoolId={schoolId}
        timers={timers}
      />
    </section>
  );
}
