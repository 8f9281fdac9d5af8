// The big screen: standings, medals and the featured event in turn, by itself.
import { useEffect, useRef, useState } from 'react';
import { KitButton } from '@/ui/kit';
import { useSportsMeet } from './SportsMeetProvider';
import {
  MEDAL_EMOJI,
  SLIDE_MS,
  formatResultValue,
  houseOrGuest,
  ordinal,
  slidesOf,
  type Slide,
} from './sportsModel';
import type { SportsMeet } from './sportsTypes';
import styles from './sports.module.css';

function useFullScreen(target: React.RefObject<HTMLElement | null>) {
  const [on, setOn] = useState(() => !!document.fullscreenElement);
  useEffect(() => {
    const follow = () => setOn(!!document.fullscreenElement);
    document.addEventListener('fullscreenchange', follow);
    return () => document.removeEventListener('fullscreenchange', follow);
  }, []);
  const toggle = () => {
    if (document.fullscreenElement) void document.exitFullscreen?.();
    else void target.current?.requestFullscreen?.();
  };
  return { on, toggle };
}

function SlideRows({ slide }: { slide: Slide }) {
  if (slide.kind === 'standings') {
    if (slide.rows.length === 0) return <p>No houses in this meet yet.</p>;
    return slide.rows.map((r) => (
      <div
        key={r.house.id}
        className={styles.displayRow}
        style={{ borderLeftColor: r.house.color }}
      >
        <span>{r.rank}</span>
        <span>{r.house.name}</span>
        <span>{r.totalPoints}</span>
        <span />
      </div>
    ));
  }
  if (slide.kind === 'medals') {
    if (slide.rows.length === 0) return <p>No houses in this meet yet.</p>;
    return slide.rows.map((r) => (
      <div
        key={r.house.id}
        className={styles.displayRow}
        style={{ borderLeftColor: r.house.color }}
      >
        <span>{r.house.name}</span>
        <span>
          {MEDAL_EMOJI[0]} {r.gold} {MEDAL_EMOJI[1]} {r.silver} {MEDAL_EMOJI[2]} {r.bronze}
        </span>
        <span>{r.total}</span>
        <span />
      </div>
    ));
  }
  return slide.rows.map((r) => (
    <div
      key={r.id}
      className={styles.displayRow}
      style={{ borderLeftColor: r.athlete.house?.color }}
    >
      <span>{MEDAL_EMOJI[r.position - 1] ?? ordinal(r.position)}</span>
      <span>
        {r.athlete.name} · {houseOrGuest(r.athlete)}
      </span>
      <span>{formatResultValue(r.value, slide.event.resultUnit)}</span>
      <span>{r.pointsEarned > 0 ? `+${r.pointsEarned}` : ''}</span>
    </div>
  ));
}

export function MeetDisplayPage() {
  const { meet, loading } = useSportsMeet();
  return (
    <div className={styles.displayPage}>
      {loading ? (
        <p className={styles.muted}>Loading…</p>
      ) : !meet ? (
        <p role="alert">
          Couldn&apos;t load this meet. The big screen needs an internet connection.
        </p>
      ) : (
        <BigScreen meet={meet} />
      )}
    </div>
  );
}

export function BigScreen({ meet }: { meet: SportsMeet }) {
  const screen = useRef<HTMLDivElement>(null);
  const [index, setIndex] = useState(0);
  const [paused, setPaused] = useState(false);
  const full = useFullScreen(screen);
  const slides = slidesOf(meet.standings, meet.events);
  const count = slides.length;
  useEffect(() => {
    if (paused || count === 0) return;
    const timer = setInterval(() => setIndex((i) => (i + 1) % count), SLIDE_MS);
    return () => clearInterval(timer);
  }, [paused, count]);
  const slide = slides[index % count];
  return (
    <div ref={screen} className={styles.display} aria-label="Big screen">
      <div className={styles.row} style={{ justifyContent: 'space-between' }}>
        <h1>{meet.name}</h1>
        <div className={styles.row}>
          <KitButton kind="ghost" onClick={() => setIndex((i) => (i + 1) % count)}>
            Next
          </KitButton>
          <KitButton kind="ghost" onClick={() => setPaused(!paused)}>
            {paused ? 'Resume' : 'Pause'}
          </KitButton>
          <KitButton kind="ghost" onClick={full.toggle}>
            {full.on ? 'Exit full screen' : 'Full screen'}
          </KitButton>
        </div>
      </div>
      <p className={styles.row}>
        {meet.status === 'LIVE' ? (
          <>
            <span className={styles.liveDot} aria-hidden="true" />
            Live
          </>
        ) : null}{' '}
        {meet.completedEventCount} of {meet.eventCount} events completed
      </p>
      <h2>{slide.title}</h2>
      <SlideRows slide={slide} />
    </div>
  );
}
