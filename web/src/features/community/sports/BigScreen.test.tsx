// @vitest-environment page
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BigScreen } from './MeetDisplayPage';
import type { SportsEvent, SportsStanding } from './sportsModel';
import type { SportsMeet } from './sportsTypes';

const RED = { id: 'red', name: 'Red', color: '#f00', motto: null };
const BLUE = { id: 'blue', name: 'Blue', color: '#00f', motto: null };
const standings: SportsStanding[] = [
  { rank: 1, totalPoints: 12, gold: 1, silver: 0, bronze: 0, house: RED },
  { rank: 2, totalPoints: 0, gold: 0, silver: 0, bronze: 0, house: BLUE },
];

function meet(events: SportsEvent[] = []): SportsMeet {
  return {
    id: 'm',
    schoolId: 's',
    name: 'Sports Day',
    description: null,
    status: 'LIVE',
    isPublished: true,
    isPublic: false,
    startDate: '2026-03-10T00:00:00.000Z',
    endDate: null,
    venue: null,
    coverImage: null,
    eventCount: events.length,
    completedEventCount: 0,
    standings,
    programme: null,
    pointsTable: [12, 9, 7],
    countsTowardHouseCup: false,
    linkedPostId: null,
    invitedSchools: [],
    houses: [RED, BLUE],
    events,
    athletes: [],
    voteCategories: [],
  };
}

const sprint: SportsEvent = {
  id: 'e',
  meetId: 'm',
  name: '100m',
  category: 'TRACK',
  gender: 'FEMALE',
  division: 'Junior',
  description: null,
  scheduledTime: null,
  status: 'IN_PROGRESS',
  maxParticipantsPerHouse: 3,
  resultUnit: 'TIME',
  order: 1,
  entryCount: 1,
  resultCount: 1,
  heats: [],
  entries: [],
  results: [
    {
      id: 'r',
      entryId: 'x',
      position: 1,
      value: 12.3,
      pointsEarned: 12,
      medal: 'GOLD',
      athlete: {
        id: 'a',
        studentId: 'st-a',
        firstName: 'Ada',
        lastName: 'Eze',
        name: 'Ada Eze',
        gender: 'FEMALE',
        guestSchool: null,
        bibNumber: 1,
        house: RED,
      },
    },
  ],
};

const title = () => screen.getAllByRole('heading', { level: 2 })[0].textContent;

describe('the big screen', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it('moves on every 12 seconds, round two slides when nothing has results', () => {
    render(<BigScreen meet={meet()} />);
    expect(title()).toBe('House standings');
    expect(document.body.textContent).toContain('0 of 0 events completed');
    act(() => vi.advanceTimersByTime(11_999));
    expect(title()).toBe('House standings');
    act(() => vi.advanceTimersByTime(1));
    expect(title()).toBe('Medal table');
    act(() => vi.advanceTimersByTime(12_000));
    expect(title()).toBe('House standings');
  });

  it('stays while paused, and shows the featured event as a third slide', () => {
    render(<BigScreen meet={meet([sprint])} />);
    fireEvent.click(screen.getByRole('button', { name: 'Next' }));
    fireEvent.click(screen.getByRole('button', { name: 'Next' }));
    expect(title()).toBe('100m · Girls · Junior');
    expect(document.body.textContent).toContain('Ada Eze · Red');
    expect(document.body.textContent).toContain('12.30s');
    fireEvent.click(screen.getByRole('button', { name: 'Pause' }));
    act(() => vi.advanceTimersByTime(60_000));
    expect(title()).toBe('100m · Girls · Junior');
    fireEvent.click(screen.getByRole('button', { name: 'Resume' }));
    act(() => vi.advanceTimersByTime(12_000));
    expect(title()).toBe('House standings');
  });

  it('asks the display for full screen, and its label follows the document', () => {
    const asked = vi.fn(() => Promise.resolve());
    HTMLElement.prototype.requestFullscreen = asked;
    render(<BigScreen meet={meet()} />);
    fireEvent.click(screen.getByRole('button', { name: 'Full screen' }));
    expect(asked).toHaveBeenCalledTimes(1);
    expect((asked.mock.contexts[0] as HTMLElement).getAttribute('aria-label')).toBe('Big screen');
    const display = screen.getByLabelText('Big screen');
    Object.defineProperty(document, 'fullscreenElement', {
      configurable: true,
      get: () => display,
    });
    act(() => void document.dispatchEvent(new Event('fullscreenchange')));
    expect(screen.getByRole('button', { name: 'Exit full screen' })).toBeTruthy();
    Object.defineProperty(document, 'fullscreenElement', { configurable: true, get: () => null });
    act(() => void document.dispatchEvent(new Event('fullscreenchange')));
    expect(screen.getByRole('button', { name: 'Full screen' })).toBeTruthy();
  });
});
