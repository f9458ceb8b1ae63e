; SPDX-License-Identifier: GPL-2.0-or-later
; The two places where the runtime leaves the compiler's code for the machine's: a software
; interrupt of any number with a full register block, and the far routine a mouse driver calls.
BITS 16
global kvxInterrupt, kvxMouseThunk, kvxMouseRoutine, kvxIgnoreBreak, kvxFailCriticalError
extern kvxMouseStackTop

; The register block, as pc::REGS lays it out.
%define R_AX 0
%define R_BX 2
%define R_CX 4
%define R_DX 6
%define R_SI 8
%define R_DI 10
%define R_CFLAG 12
%define R_FLAGS 14
%define R_BP 16
%define R_ES 18
%define R_DS 20

section .text
; void kvxInterrupt(uint32_t number, REGS* registers): cdecl, 32-bit slots, 32-bit return.
kvxInterrupt:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    push ds
    push es
    mov al, [ebp + 8]
    mov [cs:.instruction + 1], al   ; INT takes its number as an immediate byte
    jmp short .patched              ; a jump empties the prefetch queue
.patched:
    mov bx, [ebp + 12]
    push bp
    push bx
    mov ax, [bx + R_AX]
    mov cx, [bx + R_CX]
    mov dx, [bx + R_DX]
    mov si, [bx + R_SI]
    mov di, [bx + R_DI]
    mov bp, [bx + R_BP]
    mov es, [bx + R_ES]
    push word [bx + R_DS]
    mov bx, [bx + R_BX]
    pop ds
.instruction:
    int 0
    pushf
    push bx
    push ds
    push bp
    mov bp, ss
    mov ds, bp
    mov bp, sp
    mov bx, [bp + 8]                ; the block (below it: bp, ds, bx, flags)
    mov [bx + R_AX], ax
    mov [bx + R_CX], cx
    mov [bx + R_DX], dx
    mov [bx + R_SI], si
    mov [bx + R_DI], di
    mov [bx + R_ES], es
    pop word [bx + R_BP]
    pop word [bx + R_DS]
    pop word [bx + R_BX]
    pop ax
    mov [bx + R_FLAGS], ax
    and ax, 1
    mov [bx + R_CFLAG], ax
    pop bx
    pop bp
    pop es
    pop ds
    pop edi
    pop esi
    pop ebx
    pop ebp
    o32 ret

; The mouse driver calls this far, on its own stack, with DS unknown. It switches to the
; program's segment and a stack of its own, calls kvxMouseRoutine (a near routine of the
; compiler's), and returns far with every register as it was.
kvxMouseThunk:
    pushad
    push ds
    push es
    mov ax, cs
    mov ds, ax
    mov es, ax
    mov [savedStack], esp
    mov [savedStack + 4], ss
    cli
    mov ss, ax
    mov esp, kvxMouseStackTop
    sti
    cld
    mov eax, [kvxMouseRoutine]
    test eax, eax
    jz .done
    call eax
.done:
    cli
    mov ss, [cs:savedStack + 4]
    mov esp, [cs:savedStack]
    sti
    pop es
    pop ds
    popad
    retf

; INT 23h: Ctrl-Break or Ctrl-C during a DOS call. Ending the program there would leave the
; screen, the palette and the mouse driver's routine as they are; it goes on instead.
kvxIgnoreBreak:
    iret

; INT 24h: a critical error (a write-protected or missing disk). "Fail" (AL = 3): the DOS call
; returns an error, and the program reports it itself instead of "Abort, Retry, Fail?".
kvxFailCriticalError:
    mov al, 3
    iret

section .data
kvxMouseRoutine dd 0
savedStack dd 0
           dw 0
