import type { ReactNode } from 'react';
import styles from './CardCarousel.module.css';

export type DotState = 'default' | 'current' | 'done' | 'locked';

export interface CardCarouselProps {
  slideCount: number;
  activeIndex: number;
  dotState?: (index: number) => DotState;
  dotEnabled?: (index: number) => boolean;
  onDotClick?: (index: number) => void;
  canGoPrev?: boolean;
  canGoNext?: boolean;
  peekPrev?: ReactNode;
  peekNext?: ReactNode;
  onPrev?: () => void;
  onNext?: () => void;
  ariaLabel?: string;
  /** The active slide. */
  children?: ReactNode;
}

export function CardCarousel({
  slideCount,
  activeIndex,
  dotState = (i) => (i === activeIndex ? 'current' : 'default'),
  dotEnabled = () => true,
  onDotClick,
  canGoPrev = activeIndex > 0,
  canGoNext = activeIndex < slideCount - 1,
  peekPrev,
  peekNext,
  onPrev,
  onNext,
  ariaLabel = 'Carousel',
  children,
}: CardCarouselProps) {
  const several = slideCount > 1;
  return (
    <section className={styles.carousel} aria-roledescription="carousel" aria-label={ariaLabel}>
      <div className={styles.stage}>
        {several ? (
          <>
            <div className={styles.peek} aria-hidden="true">
              {peekPrev}
            </div>
            <button
              type="button"
              className={`${styles.arrow} ${styles.prev}`}
              aria-label="Previous"
              disabled={!canGoPrev}
              onClick={onPrev}
            >
              ‹
            </button>
          </>
        ) : null}
        <div className={styles.slide} aria-roledescription="slide">
          {children}
        </div>
        {several ? (
          <>
            <button
              type="button"
              className={`${styles.arrow} ${styles.next}`}
              aria-label="Next"
              disabled={!canGoNext}
              onClick={onNext}
            >
              ›
            </button>
            <div className={styles.peek} aria-hidden="true">
              {peekNext}
            </div>
          </>
        ) : null}
      </div>
      {several ? (
        <div className={styles.dots}>
          {Array.from({ length: slideCount }, (_, i) => {
            const state = dotState(i);
            return (
              <button
                key={i}
                type="button"
                className={`${styles.dot} ${styles[state]}`}
                aria-label={`Go to slide ${i + 1}`}
                aria-current={i === activeIndex ? 'step' : undefined}
                disabled={!dotEnabled(i)}
                onClick={() => onDotClick?.(i)}
              />
            );
          })}
        </div>
      ) : null}
    </section>
  );
}
