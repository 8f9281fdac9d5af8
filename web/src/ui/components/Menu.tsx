// An icon button with a floating hover text.
import { useLayoutEffect, useRef, useState, type ComponentType, type ReactNode } from 'react';
import { placeHoverText } from './hoverPlacement';
import styles from './Menu.module.css';

export interface MenuProps {
  /** SVG path of the icon; `path2` replaces it while hovered. */
  path?: string;
  path2?: string;
  Svg?: ComponentType<{ className?: string }>;
  useLargeSvg?: boolean;
  text?: string;
  onClick?: () => void;
  showUploadHandler?: () => void;
  incrementHandler?: () => void;
  showUpload?: boolean;
  /** The upload field shown under the button while `showUpload` is set. */
  children?: ReactNode;
  className?: string;
}

export function Menu({
  path,
  path2,
  Svg,
  useLargeSvg = false,
  text,
  onClick,
  showUploadHandler,
  incrementHandler,
  showUpload = false,
  children,
  className,
}: MenuProps) {
  const button = useRef<HTMLButtonElement>(null);
  const bubble = useRef<HTMLSpanElement>(null);
  const [hovered, setHovered] = useState(false);
  const [textShown, setTextShown] = useState(false);
  const [place, setPlace] = useState<{ top: number; left: number } | null>(null);

  useLayoutEffect(() => {
    if (!textShown || !button.current || !bubble.current) return;
    const target = button.current.getBoundingClientRect();
    const box = bubble.current.getBoundingClientRect();
    setPlace(placeHoverText(target, box, { width: window.innerWidth, height: window.innerHeight }));
  }, [textShown, text]);

  const size = useLargeSvg ? styles.large : styles.normal;
  return (
    <div className={className ? `${styles.menu} ${className}` : styles.menu}>
      <button
        ref={button}
        type="button"
        className={styles.button}
        aria-label={text}
        onMouseEnter={() => {
          setHovered(true);
          if (!showUpload && text) setTextShown(true);
        }}
        onMouseLeave={() => {
          setHovered(false);
          setTextShown(false);
          setPlace(null);
        }}
        onClick={() => {
          setTextShown(false);
          showUploadHandler?.();
          incrementHandler?.();
          onClick?.();
        }}
      >
        {Svg ? (
          <Svg className={size} />
        ) : (
          <svg className={size} viewBox="0 0 24 24" aria-hidden="true">
            <path d={hovered && path2 ? path2 : path} />
          </svg>
        )}
      </button>
      {textShown && text ? (
        <span
          ref={bubble}
          role="tooltip"
          className={place ? styles.hoverText : `${styles.hoverText} ${styles.measuring}`}
          style={place ? { top: place.top, left: place.left } : undefined}
        >
          {text}
        </span>
      ) : null}
      {showUpload ? <div className={styles.upload}>{children}</div> : null}
    </div>
  );
}
