// The emblem (three petals around a gold dot) and the horizontal logo.
export function Amblem({ size = 32 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 64 64" aria-hidden="true" className="amblem">
      <g fill="#1F3FA8">
        <ellipse cx="32" cy="18" rx="7" ry="12" />
        <ellipse cx="32" cy="18" rx="7" ry="12" transform="rotate(120 32 34)" />
        <ellipse cx="32" cy="18" rx="7" ry="12" transform="rotate(240 32 34)" />
      </g>
      <circle cx="32" cy="34" r="5.5" fill="#B8923A" />
    </svg>
  );
}

export function Logo({ acik = false, height = 32 }: { acik?: boolean; height?: number }) {
  return (
    <span className={`logo${acik ? ' logo-acik' : ''}`} style={{ height }} aria-label="Mizanet AI">
      <Amblem size={height} />
      <span className="logo-yazi" aria-hidden="true">
        Mizanet <b>AI</b>
      </span>
    </span>
  );
}
