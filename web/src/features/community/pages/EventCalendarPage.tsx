// The month calendar: bars across days, holiday shading, a day's list, and the download.
import { counted } from '@tvh/common/naming/counted';
import { ChevronLeft, ChevronRight, Download, MapPin } from 'lucide-react';
import { useMemo, useState } from 'react';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { placeHoverText } from '@/ui/components/hoverPlacement';
import { KitButton, KitInput, KitModal, KitPage } from '@/ui/kit';
import { CalendarDownloadDialog } from '../components/CalendarDownloadDialog';
import { CategoryLegend, EventFilterBar } from '../components/EventPieces';
import { useEventDialogs } from '../components/useEventDialogs';
import { useEvents } from '../hooks/useEvents';
import { dateText, isMultiDay, longDayText, monthTitle, timeText } from '../model/eventText';
import { categoryOf, importanceTag, typeOf } from '../model/eventVocabulary';
import { clockHHMM } from '@tvh/common/dates/utcDays';
import {
  firstDayOf,
  holidayDays,
  isWeekend,
  lastDayOf,
  monthWeeks,
  shiftMonth,
  weekLayout,
  WEEKDAYS,
  type Month,
  type WeekBar,
} from '../model/monthGrid';
import {
  eventColor,
  eventsInRange,
  filterIsOn,
  matchesFilter,
  NO_FILTER,
  type SchoolEvent,
} from '../model/schoolEvent';
import styles from './EventCalendarPage.module.css';

type Hover = { event: SchoolEvent; top: number; left: number };

const HOVER_WIDTH = 280;
const HOVER_HEIGHT = 170;

function monthOfKey(key: string): Month {
  return { year: Number(key.slice(0, 4)), month: Number(key.slice(5, 7)) - 1 };
}

export function EventCalendarPage({ now = () => new Date() }: { now?: () => Date }) {
  const data = useEvents();
  const todayUtc = now().toISOString().slice(0, 10);
  const [month, setMonth] = useState<Month>(() => monthOfKey(todayUtc));
  const [filter, setFilter] = useState(NO_FILTER);
  const [day, setDay] = useState<string | null>(null);
  const [openId, setOpenId] = useState<string | null>(null);
  const dialogs = useEventDialogs(data, {
    openId,
    onCloseDetail: () => setOpenId(null),
    onDeleted: () => setOpenId(null),
  });
  const [downloading, setDownloading] = useState(false);
  const [hover, setHover] = useState<Hover | null>(null);

  const filtered = useMemo(
    () => data.events.filter((e) => matchesFilter(e, filter)),
    [data.events, filter],
  );
  const weeks = useMemo(() => monthWeeks(month), [month]);
  const shaded = useMemo(() => holidayDays(weeks, data.events), [weeks, data.events]);
  const inMonth = eventsInRange(filtered, firstDayOf(month), lastDayOf(month));
  const monthKey = firstDayOf(month).slice(0, 7);

  function clickDay(key: string) {
    if (eventsInRange(filtered, key, key).length) setDay(key);
    else dialogs.create(key);
  }

  function showHover(event: SchoolEvent, target: HTMLElement) {
    const box = target.getBoundingClientRect();
    const place = placeHoverText(
      { top: box.top, bottom: box.bottom, left: box.left, width: box.width },
      { width: HOVER_WIDTH, height: HOVER_HEIGHT },
      { width: window.innerWidth, height: window.innerHeight },
    );
    setHover({ event, top: place.top, left: place.left });
  }

  return (
    <KitPage
      title="Calendar"
      hint="The school's calendar. Hover over an event for details, click it to open it, or click a day to add one."
      actions={
        <>
          <KitButton kind="ghost" onClick={() => setDownloading(true)}>
            <Download size={16} aria-hidden="true" /> Download
          </KitButton>
          <KitButton onClick={() => dialogs.create(localDayKey(now()))}>+ New Event</KitButton>
        </>
      }
    >
      <div className={styles.toolbar}>
        <KitButton
          kind="ghost"
          aria-label="Previous month"
          onClick={() => setMonth(shiftMonth(month, -1))}
        >
          <ChevronLeft size={16} aria-hidden="true" />
        </KitButton>
        <KitButton
          kind="ghost"
          aria-label="Next month"
          onClick={() => setMonth(shiftMonth(month, 1))}
        >
          <ChevronRight size={16} aria-hidden="true" />
        </KitButton>
        <KitButton kind="ghost" onClick={() => setMonth(monthOfKey(todayUtc))}>
          Today
        </KitButton>
        <h2 className={styles.monthTitle}>{monthTitle(firstDayOf(month))}</h2>
        <KitInput
          type="month"
          aria-label="Month"
          value={monthKey}
          onChange={(e) => e.target.value && setMonth(monthOfKey(`${e.target.value}-01`))}
        />
        <span className={styles.count}>{`${counted(inMonth.length, 'event')} this month`}</span>
      </div>
      <EventFilterBar filter={filter} onChange={setFilter} />
      <CategoryLegend withHoliday />
      <div className={styles.grid} role="grid" aria-label={monthTitle(firstDayOf(month))}>
        <div className={styles.weekdays} role="row">
          {WEEKDAYS.map((w, i) => (
            <span key={w} role="columnheader" className={i >= 5 ? styles.weekendHead : undefined}>
              {w}
            </span>
          ))}
        </div>
        {weeks.map((week) => {
          const layout = weekLayout(week, filtered);
          return (
            <div key={week[0]} className={styles.week} role="row">
              {week.map((key, col) => {
                const classes = [
                  styles.day,
                  isWeekend(key) ? styles.weekend : '',
                  key.startsWith(monthKey) ? '' : styles.outside,
                  shaded.has(key) ? styles.holiday : '',
                  key === todayUtc ? styles.today : '',
                ];
                return (
                  <button
                    key={key}
                    type="button"
                    role="gridcell"
                    aria-label={longDayText(key)}
                    className={classes.filter(Boolean).join(' ')}
                    style={{ gridColumn: col + 1 }}
                    onClick={() => clickDay(key)}
                  >
                    <span className={styles.dayNumber}>{Number(key.slice(8))}</span>
                    {layout.hidden[col] ? (
                      <span className={styles.more}>{`+${layout.hidden[col]} more`}</span>
                    ) : null}
                  </button>
                );
              })}
              {layout.bars.map((bar) => (
                <EventBar
                  key={`${bar.event.id}-${week[0]}`}
                  bar={bar}
                  onOpen={() => setOpenId(bar.event.id)}
                  onHover={(el) => showHover(bar.event, el)}
                  onLeave={() => setHover(null)}
                />
              ))}
            </div>
          );
        })}
      </div>
      {hover ? <HoverCard hover={hover} termName={data.termName} /> : null}
      {day ? (
        <DayList
          day={day}
          events={eventsInRange(filtered, day, day)}
          onOpen={(e) => {
            setDay(null);
            setOpenId(e.id);
          }}
          onAdd={() => {
            setDay(null);
            dialogs.create(day);
          }}
          onClose={() => setDay(null)}
        />
      ) : null}
      {dialogs.dialogs}
      {downloading ? (
        <CalendarDownloadDialog
          month={month}
          allEvents={data.events}
          filteredEvents={filtered}
          filtersOn={filterIsOn(filter)}
          schoolName={String(data.school?.name ?? '')}
          termName={data.termName}
          onClose={() => setDownloading(false)}
          now={now}
        />
      ) : null}
    </KitPage>
  );
}

function EventBar({
  bar,
  onOpen,
  onHover,
  onLeave,
}: {
  bar: WeekBar;
  onOpen(): void;
  onHover(el: HTMLElement): void;
  onLeave(): void;
}) {
  const time = bar.startsThisWeek ? clockHHMM(bar.event.startTime) : '';
  const classes = [
    styles.bar,
    bar.continued ? styles.continued : '',
    bar.continues ? styles.continues : '',
  ];
  return (
    <button
      type="button"
      className={classes.filter(Boolean).join(' ')}
      style={{
        gridColumn: `${bar.from + 1} / ${bar.to + 2}`,
        gridRow: bar.lane + 2,
        background: eventColor(bar.event),
      }}
      aria-label={String(bar.event.title ?? '')}
      onClick={onOpen}
      onMouseEnter={(e) => onHover(e.currentTarget)}
      onFocus={(e) => onHover(e.currentTarget)}
      onMouseLeave={onLeave}
      onBlur={onLeave}
    >
      {bar.continued ? <span aria-hidden="true">‹ </span> : null}
      {time ? <span className={styles.barTime}>{time}</span> : null}
      {bar.event.title}
      {bar.continues ? <span aria-hidden="true"> ›</span> : null}
    </button>
  );
}

function HoverCard({ hover, termName }: { hover: Hover; termName(id: string): string }) {
  const e = hover.event;
  const tags = [
    typeOf(e.type).label,
    categoryOf(e.category)?.label ?? '',
    importanceTag(e.importance),
    e.termId ? termName(e.termId) : '',
  ].filter(Boolean);
  const time = timeText(e);
  return (
    <div
      className={styles.hover}
      role="tooltip"
      style={{ top: hover.top, left: hover.left, width: HOVER_WIDTH }}
    >
      <p className={styles.hoverTitle}>
        <span className={styles.dot} style={{ background: eventColor(e) }} />
        {e.title}
      </p>
      <p>{dateText(e)}</p>
      {time ? <p>{time}</p> : null}
      {e.location ? (
        <p>
          <MapPin size={12} aria-hidden="true" /> {e.location}
        </p>
      ) : null}
      <p className={styles.tags}>
        {tags.map((t) => (
          <span key={t}>{t}</span>
        ))}
      </p>
      {e.description && e.description !== e.title ? <p>{e.description}</p> : null}
      <p className={styles.hint}>Click for more</p>
    </div>
  );
}

function DayList({
  day,
  events,
  onOpen,
  onAdd,
  onClose,
}: {
  day: string;
  events: SchoolEvent[];
  onOpen(e: SchoolEvent): void;
  onAdd(): void;
  onClose(): void;
}) {
  return (
    <KitModal title={longDayText(day)} onClose={onClose}>
      {events.length === 0 ? <p>Nothing on this day.</p> : null}
      <ul className={styles.dayList}>
        {events.map((e) => (
          <li key={e.id}>
            <button type="button" className={styles.dayItem} onClick={() => onOpen(e)}>
              <span className={styles.dot} style={{ background: eventColor(e) }} />
              <span>
                <strong>{e.title}</strong>
                <span className={styles.hint}>
                  {[timeText(e), typeOf(e.type).label, e.location ?? '']
                    .filter(Boolean)
                    .join(' · ')}
                </span>
                {isMultiDay(e) ? <span className={styles.hint}>{dateText(e)}</span> : null}
              </span>
            </button>
          </li>
        ))}
      </ul>
      <KitButton onClick={onAdd}>+ Add event on this day</KitButton>
    </KitModal>
  );
}
