; SPDX-License-Identifier: GPL-2.0-or-later
; TICKS.COM, the DOS cross-check's probe of the BIOS tick count: "TICKS" prints the count in
; decimal; "TICKS N" sets it to N (INT 1Ah AH = 01h), so that a run can start just before the
; count carries into a higher byte.
;   nasm -f bin -o TICKS.COM ticks.asm
BITS 16
ORG 0x100
    mov si, 0x81            ; the command tail, ended by a CR
    xor ebx, ebx            ; the number given
    xor cx, cx              ; its digits
.blank:
    lodsb
    cmp al, ' '
    je .blank
.digit:
    cmp al, '0'
    jb .given
    cmp al, '9'
    ja .given
    imul ebx, ebx, 10
    movzx eax, al
    sub eax, '0'
    add ebx, eax
    inc cx
    lodsb
    jmp .digit
.given:
    jcxz .print
    mov dx, bx              ; CX:DX = the count
    shr ebx, 16
    mov cx, bx
    mov ah, 0x01
    int 0x1A
    ret                     ; to the INT 20h at the start of the program segment prefix
.print:
    xor ah, ah              ; CX:DX = the count, read by the BIOS as a whole
    int 0x1A
    movzx eax, cx
    shl eax, 16
    mov ax, dx
    mov di, digitsEnd
    mov ebx, 10
.next:
    xor edx, edx
    div ebx
    add dl, '0'
    dec di
    mov [di], dl
    test eax, eax
    jnz .next
    mov dx, di
    mov ah, 0x09
    int 0x21
    ret

digits:    times 10 db 0
digitsEnd: db 13, 10, '$'
