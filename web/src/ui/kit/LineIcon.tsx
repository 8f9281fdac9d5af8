// The frame of the application's own line drawings: a 24-unit grid drawn in the text colour.
// Decorative: every icon stands beside a text that names it.

export function LineIcon({ paths, className }: { paths: readonly string[]; className?: string }) {
  return (
    <svg
      className={className}
      viewBox="0 0 24 24"
      width="18"
      height="18"
      fill="none"
      stroke="currentColor"
      strokeWidth="1.8"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {paths.map((d) => (
        <path key={d} d={d} />
      ))}
    </svg>
  );
}
